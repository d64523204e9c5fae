local grid = {}
local total = 0
local round = 0
while round < 160 do
  local i = 0
  while i < 300 do
    local row = grid[i]
    if not row then row = {}; grid[i] = row end
    local j = 0
    while j < 300 do
      row[j] = i * j + round
      j = j + 1
    end
    i = i + 1
  end
  i = 0
  while i < 300 do
    local j = 0
    while j < 300 do
      total = total + grid[i][j]
      j = j + 1
    end
    i = i + 1
  end
  round = round + 1
end
print(total)
