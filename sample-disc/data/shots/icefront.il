[data\shots\icefront1.jpg]

[data\shots\icefront2.jpg]

[data\shots\icefront3.bmp]

[DATA\SHOTS\ICEFRONT4.BX]

[data\shots\icefront5.wmf]
