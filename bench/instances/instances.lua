-- The same updates as the game: 10,000 tables, six statements each, 600 steps.
local movers = {}
local seed = 1
local function random(n) seed = (seed * 134775813 + 1) % 4294967296; return seed / 4294967296 * n end
for i = 1, 10000 do
  movers[i] = { x = random(640), y = random(480), hs = random(4) - 2, vs = random(4) - 2 }
end
local moves, meets = 0, 0
for step = 1, 600 do
  for i = 1, #movers do
    local m = movers[i]
    m.x = m.x + m.hs
    m.y = m.y + m.vs
    if m.x < 0 or m.x > 640 then m.hs = -m.hs end
    if m.y < 0 or m.y > 480 then m.vs = -m.vs end
    moves = moves + 1
    if m.x == m.y then meets = meets + 1 end
  end
end
print(moves)
