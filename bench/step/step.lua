-- The same updates as the game over a table of N tables: lua5.4 step.lua N STEPS [events]
local n, steps, events = tonumber(arg[1]), tonumber(arg[2]), arg[3] == "events"
local movers = {}
local seed = 1
local function random(r) seed = (seed * 134775813 + 1) % 4294967296; return seed / 4294967296 * r end
for i = 1, n do
  movers[i] = { x = random(640), y = random(480), hs = random(4) - 2, vs = random(4) - 2, alarm = 10 }
end
local moves, meets, rings, ends = 0, 0, 0, 0
for _ = 1, steps do
  if events then
    for i = 1, n do
      local m = movers[i]
      if m.alarm >= 0 then m.alarm = m.alarm - 1 end
      if m.alarm == 0 then m.alarm = 10; rings = rings + 1 end
    end
  end
  for i = 1, n do
    local m = movers[i]
    m.x = m.x + m.hs
    m.y = m.y + m.vs
    if m.x < 0 or m.x > 640 then m.hs = -m.hs end
    if m.y < 0 or m.y > 480 then m.vs = -m.vs end
    moves = moves + 1
    if m.x == m.y then meets = meets + 1 end
  end
  if events then
    for i = 1, n do ends = ends + 1 end
  end
end
print(moves .. " " .. rings .. " " .. ends)
