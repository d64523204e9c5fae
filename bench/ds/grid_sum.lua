local grid = {}
for x = 0, 999 do grid[x] = {} end

local function sum(x1, y1, x2, y2)
  local s = 0
  for x = x1, x2 do
    local column = grid[x]
    for y = y1, y2 do s = s + column[y] end
  end
  return s
end

local total = 0
for round = 0, 7 do
  for x = 0, 999 do
    local column = grid[x]
    for y = 0, 999 do column[y] = x + y + round end
  end
  total = total + sum(0, 0, 999, 999)
  for band = 0, 9 do total = total + sum(band * 100, 0, band * 100 + 99, 999) end
end
print(string.format("%d", total))
