-- The neighbour's winter chores. He pulls on his boots and his fur hat in the
-- entrance and goes out through the front door to shovel the snow, which
-- leaves the house to the hero for a while; then he goes down to the cellar
-- to stoke the boiler and up to the attic to look through his telescope, and
-- comes back to the entrance. He notices nothing while he is out, while he
-- has his head in the boiler and while he looks through the telescope. At
-- each thing he has a record for, his own script there sees whether a trick
-- was played on it.
local steps = RouteSteps("Kelmo")

local function shovel()
  steps.visit("boots", 0)
  steps.visit("hat", 0)
  -- Out through the front door; a grunt at the door warns the hero that he
  -- is coming back.
  steps.out(512, 440, "Entrance", 37, 3)
end

local function boiler()
  steps.walk(690, 525, "Cellar", 0)
  steps.grunt()
  steps.busy(8)
  steps.walk(520, 560, "Cellar", 1)
end

local function stars()
  -- He clears his throat at the foot of the attic stairs before he goes up.
  steps.walk(780, 560, "Entrance", 0)
  steps.grunt(3)
  steps.visit("telescope", 0)
  steps.busy(10)
  steps.walk(420, 560, "Attic", 1)
end

steps.rounds(4, function()
  shovel()
  boiler()
  stars()
  steps.walk(600, 560, "Entrance", 2)
end)
