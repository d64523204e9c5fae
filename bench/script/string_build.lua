local total = 0
local line
local i = 0
while i < 200000 do
  line = ""
  for _ = 1, 50 do line = line .. "ab" end
  if line == "" then total = total - 1 else total = total + 1 end
  i = i + 1
end
print(total)
print(line)
