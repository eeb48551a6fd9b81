[data\shots\moon1.jpg]
