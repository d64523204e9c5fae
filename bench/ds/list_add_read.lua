local n = 1000000
local total = 0
local l
for round = 0, 6 do
  l = {}
  for i = 0, n - 1 do l[#l + 1] = i + round end
  for i = 0, n - 1 do total = total + l[i + 1] end
end
print(#l)
print(string.format("%d", total))
