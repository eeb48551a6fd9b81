[data\shots\rally1.jpg]

[data\shots\rally2.jx]

[data\shots\Rally3.jpeg]
