local t = {}
while true do t[#t % 100 + 1] = string.rep('x', 10) end
