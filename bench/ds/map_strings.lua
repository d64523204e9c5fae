local n = 100000
local total = 0
local m, size
for round = 0, 1 do
  m, size = {}, 0
  for i = 0, n - 1 do
    local key = "key" .. tostring((i * 7919) % n)
    if m[key] == nil then size = size + 1 end
    m[key] = i + round
  end
  for i = 0, n - 1 do total = total + m["key" .. tostring((i * 104729) % n)] end
end
print(size)
print(string.format("%d", total))
