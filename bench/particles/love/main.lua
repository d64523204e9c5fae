-- The same scene as the qvrun game: a burst of COUNT particles with lives spread over
-- 1 to 100 frames and a stream of COUNT / 100 a frame that live 100 frames, yellow to
-- red and opaque to clear, pulled towards the centre, for FRAMES frames of 1/60 s.
-- COUNT 0 runs the empty scene. Usage: love DIR COUNT FRAMES
local count, frames, drawn = 20000, 60, 0
local systems = {}

local function make(image, buffer, life_min, life_max)
  local ps = love.graphics.newParticleSystem(image, buffer)
  ps:setParticleLifetime(life_min / 60, life_max / 60)
  ps:setSpeed(0.5 * 60, 1.5 * 60)             -- qvrun's speeds are pixels per step
  ps:setSpread(2 * math.pi)
  ps:setColors(1, 1, 0, 1, 1, 0, 0, 0)         -- yellow and opaque to red and clear
  ps:setPosition(320, 240)
  ps:setEmissionArea("uniform", 320, 240)
  ps:setRadialAcceleration(-0.05 * 60 * 60)    -- 0.05 pixels per step² towards the centre
  return ps
end

function love.load(args)
  count = tonumber(args[1]) or count
  frames = tonumber(args[2]) or frames
  love.graphics.setBackgroundColor(0.125, 0.125, 0.25)
  if count > 0 then
    local dot = love.graphics.newImage("dot.png")
    local burst = make(dot, count, 1, 100)
    burst:emit(count)
    local stream = make(dot, count + count / 100, 100, 100)
    stream:setEmissionRate(count / 100 * 60)
    systems = {burst, stream}
  end
  if frames <= 0 then love.event.quit() end
end

function love.update()
  for _, ps in ipairs(systems) do ps:update(1 / 60) end
end

function love.draw()
  for _, ps in ipairs(systems) do love.graphics.draw(ps) end
  drawn = drawn + 1
  if drawn >= frames then
    local live = 0
    for _, ps in ipairs(systems) do live = live + ps:getCount() end
    print("particles at the end: " .. live)
    love.event.quit()
  end
end
