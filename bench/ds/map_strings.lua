local n = 100000
local m, size = {}, 0
for i = 0, n - 1 do
  local key = "key" .. tostring((i * 7919) % n)
  if m[key] == nil then size = size + 1 end
  m[key] = i
end
local total = 0
for i = 0, n - 1 do total = total + m["key" .. tostring((i * 104729) % n)] end
print(size)
print(string.format("%d", total))
