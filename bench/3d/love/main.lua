-- The same scene as the qvrun game: 2,000 textured blocks of 6 faces in a 50 × 40 grid, lit
-- per vertex by a directional and a point light and fogged by depth, one mesh drawn with
-- a depth buffer each frame. BLOCKS 0 draws nothing. Usage: love DIR BLOCKS FRAMES
local blocks, frames, drawn = 1, 60, 0
local mesh, shader

local function normalise(x, y, z)
  local l = math.sqrt(x * x + y * y + z * z)
  return x / l, y / l, z / l
end

-- Rows of a matrix for column vectors: projection × view of a camera at `eye` looking at
-- `at` with z up, 60 degrees tall.
local function camera(eye, at)
  local fx, fy, fz = normalise(at[1] - eye[1], at[2] - eye[2], at[3] - eye[3])
  local sx, sy, sz = normalise(fy * 1 - fz * 0, fz * 0 - fx * 1, 0)
  local ux, uy, uz = sy * fz - sz * fy, sz * fx - sx * fz, sx * fy - sy * fx
  local view = {
    {sx, sy, sz, -(sx * eye[1] + sy * eye[2] + sz * eye[3])},
    {ux, uy, uz, -(ux * eye[1] + uy * eye[2] + uz * eye[3])},
    {-fx, -fy, -fz, fx * eye[1] + fy * eye[2] + fz * eye[3]},
    {0, 0, 0, 1},
  }
  local f, n, far, aspect = 1 / math.tan(math.rad(30)), 1, 2000, 640 / 480
  local proj = {
    {f / aspect, 0, 0, 0}, {0, f, 0, 0}, {0, 0, (far + n) / (n - far), 2 * far * n / (n - far)}, {0, 0, -1, 0},
  }
  local m = {}
  for i = 1, 4 do
    m[i] = {}
    for j = 1, 4 do
      local s = 0
      for k = 1, 4 do s = s + proj[i][k] * view[k][j] end
      m[i][j] = s
    end
  end
  return m
end

local function block_vertices(out, x1, y1, z1, x2, y2, z2)
  local faces = {
    {{x1, y1, z1}, {x1, y2, z1}, {x1, y2, z2}, {x1, y1, z2}, -1, 0, 0},
    {{x2, y1, z1}, {x2, y2, z1}, {x2, y2, z2}, {x2, y1, z2}, 1, 0, 0},
    {{x1, y1, z1}, {x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2}, 0, -1, 0},
    {{x1, y2, z1}, {x2, y2, z1}, {x2, y2, z2}, {x1, y2, z2}, 0, 1, 0},
    {{x1, y1, z1}, {x1, y2, z1}, {x2, y2, z1}, {x2, y1, z1}, 0, 0, -1},
    {{x1, y1, z2}, {x1, y2, z2}, {x2, y2, z2}, {x2, y1, z2}, 0, 0, 1},
  }
  local uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}
  for _, f in ipairs(faces) do
    for _, c in ipairs({1, 2, 3, 1, 3, 4}) do
      local p = f[c]
      out[#out + 1] = {p[1], p[2], p[3], uv[c][1], uv[c][2], 1, 1, 1, 1, f[5], f[6], f[7]}
    end
  end
end

local vertex_code = [[
uniform mat4 u_camera;
uniform vec3 u_direction;
uniform vec3 u_point;
uniform float u_range;
attribute vec3 VertexNormal;
varying float v_depth;
vec4 position(mat4 transform_projection, vec4 vertex_position) {
  vec3 n = VertexNormal;
  vec3 light = vec3(1.0) * max(dot(n, -normalize(u_direction)), 0.0);
  vec3 d = u_point - vertex_position.xyz;
  float dist = length(d);
  if (dist <= u_range) light += vec3(1.0, 0.5, 0.0) * max(dot(n, d / dist), 0.0) / (1.0 + 4.0 / u_range * dist);
  VaryingColor = vec4(clamp(VertexColor.rgb * light, 0.0, 1.0), VertexColor.a);
  vec4 p = u_camera * vertex_position;
  v_depth = p.w;
  return p;
}
]]

local pixel_code = [[
varying float v_depth;
vec4 effect(vec4 colour, Image tex, vec2 uv, vec2 screen) {
  vec4 c = Texel(tex, uv) * colour;
  float f = clamp((1600.0 - v_depth) / (1600.0 - 400.0), 0.0, 1.0);
  return vec4(mix(vec3(0.0), c.rgb, f), c.a);
}
]]

function love.load(args)
  blocks = tonumber(args[1]) or blocks
  frames = tonumber(args[2]) or frames
  love.graphics.setBackgroundColor(0, 0, 0)
  local vertices = {}
  for i = 0, 49 do
    for j = 0, 39 do block_vertices(vertices, i * 24, j * 24, 0, i * 24 + 16, j * 24 + 16, 16) end
  end
  local format = {
    {"VertexPosition", "float", 3}, {"VertexTexCoord", "float", 2}, {"VertexColor", "byte", 4},
    {"VertexNormal", "float", 3},
  }
  mesh = love.graphics.newMesh(format, vertices, "triangles", "static")
  mesh:setTexture(love.graphics.newImage("checker.png"))
  shader = love.graphics.newShader(pixel_code, vertex_code)
  shader:send("u_camera", "row", camera({600, -300, 500}, {600, 480, 0}))
  shader:send("u_direction", {0.3, 0.5, -1})
  shader:send("u_point", {600, 480, 100})
  shader:send("u_range", 600)
  if frames <= 0 then love.event.quit() end
end

function love.draw()
  if blocks > 0 then
    love.graphics.setDepthMode("lequal", true)
    love.graphics.setShader(shader)
    love.graphics.draw(mesh)
    love.graphics.setShader()
    love.graphics.setDepthMode()
  end
  drawn = drawn + 1
  if drawn >= frames then
    love.event.quit()
  end
end
