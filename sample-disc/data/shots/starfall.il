[data\shots\starfall1.jpg]
Caption=Sector 1, wave 3

[data\Shots\Starfall2.JPG]

[data\shots\starfall3.jx]

[data\shots\starfall4.bmp]

[data\shots\starfall5.jpg]
