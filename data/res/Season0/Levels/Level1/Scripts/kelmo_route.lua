-- The neighbour's Sunday. He watches the football on the television, steps
-- into his slippers, waters the flowers in the garden with his hose, polishes
-- his car in the garage and goes out through the garage to the street for the
-- paper, which leaves the house to the hero for a while; then back to the
-- television. He notices nothing while he watches the match, while he
-- polishes the car with his nose to the paint, and nothing while he is out.
-- At each thing he has a record for, his own script there sees whether a
-- trick was played on it.
local steps = RouteSteps("Kelmo")

local function football()
  steps.walk(330, 520, "LivingRoom", 0)
  steps.grunt()
  steps.busy(12)
  steps.visit("slippers", 1)
end

local function garden()
  steps.visit("hose", 1)
  steps.walk(640, 560, "Garden", 1)
end

local function garage()
  steps.visit("car", 0)
  steps.busy(5)
end

steps.rounds(3, function()
  football()
  garden()
  garage()
  -- Out through the garage to the street for the paper; a grunt at the
  -- door warns the hero that he is coming back.
  steps.out(540, 450, "Garage", 37, 3)
  -- Home through the garden, where he has a look round.
  steps.walk(500, 560, "Garden", 2)
end)
