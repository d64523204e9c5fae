-- A binary heap of {priority, value} pairs.
local n = 300000
local heap, size = {}, 0

local function push(prio, value)
  size = size + 1
  local i = size
  heap[i] = {prio, value}
  while i > 1 do
    local parent = i // 2
    if heap[parent][1] <= heap[i][1] then break end
    heap[parent], heap[i] = heap[i], heap[parent]
    i = parent
  end
end

local function pop()
  local top = heap[1]
  heap[1] = heap[size]
  heap[size] = nil
  size = size - 1
  local i = 1
  while true do
    local left, smallest = 2 * i, i
    if left <= size and heap[left][1] < heap[smallest][1] then smallest = left end
    if left + 1 <= size and heap[left + 1][1] < heap[smallest][1] then smallest = left + 1 end
    if smallest == i then break end
    heap[smallest], heap[i] = heap[i], heap[smallest]
    i = smallest
  end
  return top[2]
end

for i = 0, n - 1 do push((i * 7919) % n, i) end
local check = 0
while size > 0 do check = (check * 31 + pop()) % 1000003 end
print(string.format("%d", check))
