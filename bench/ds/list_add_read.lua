local n = 1000000
local l = {}
for i = 0, n - 1 do l[#l + 1] = i end
local total = 0
for i = 0, n - 1 do total = total + l[i + 1] end
print(#l)
print(string.format("%d", total))
