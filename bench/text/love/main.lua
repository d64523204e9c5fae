-- The same scene as the qvrun game: 1000 texts of 40 characters a frame in the face
-- qvrun's default font finds (Arial 12 points at 96 dots per inch: 16 pixels), for
-- FRAMES frames. Usage: love DIR FRAMES FONT_FILE
local frames, drawn = 100, 0
local font
local texts = {
  "The quick brown fox jumps over a lazy do",
  "Pack my box with five dozen liquor jugs!",
  "Sphinx of black quartz, judge my vow 123",
  "How vexingly quick daft zebras jump 4567",
  "Score: 000123   Lives: 3   Health: 100% ",
}

function love.load(args)
  frames = tonumber(args[1]) or frames
  -- The face lies outside the game's folder, where love.filesystem cannot look.
  local file = assert(io.open(args[2], "rb"))
  font = love.graphics.newFont(love.filesystem.newFileData(file:read("*a"), "face.ttf"), 16)
  file:close()
  love.graphics.setFont(font)
  love.graphics.setBackgroundColor(0.25, 0.25, 0.25)
end

function love.draw()
  love.graphics.setColor(1, 1, 1, 1)
  for i = 0, 999 do
    love.graphics.print(texts[i % 5 + 1], (i * 7) % 640, (i * 13) % 480)
  end
  drawn = drawn + 1
  if drawn >= frames then love.event.quit() end
end
