local s = 0
local i = 0
while i < 18000000 do
  local k = i % 6
  if k == 0 then s = s + 1
  elseif k == 1 then s = s + 2
  elseif k == 2 then s = s + 3
  elseif k == 3 then s = s + 4
  else s = s + 5 end
  i = i + 1
end
print(s)
