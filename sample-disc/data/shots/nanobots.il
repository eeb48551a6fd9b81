[data\shots\nanobots1.jpg]
