-- The same scene as the qvrun game: COUNT rotated, half-transparent sprites a frame,
-- for FRAMES frames. Usage: love DIR COUNT FRAMES
local count, frames, drawn = 1000, 100, 0
local ball

function love.load(args)
  count = tonumber(args[1]) or count
  frames = tonumber(args[2]) or frames
  ball = love.graphics.newImage("ball.png")
  love.graphics.setBackgroundColor(0.75, 0.75, 0.75)
end

function love.draw()
  love.graphics.setColor(1, 1, 1, 0.5)
  for i = 1, count do
    -- qvrun turns counter-clockwise in degrees, LÖVE clockwise in radians
    love.graphics.draw(ball, (i * 7) % 640, (i * 13) % 480, -math.rad(i * 0.573), 1, 1, 16, 16)
  end
  drawn = drawn + 1
  if drawn >= frames then love.event.quit() end
end
