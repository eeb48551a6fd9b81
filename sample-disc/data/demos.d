[@Main]
Title=Playable Demos

[Rally Storm Demo]
TitleA=Rally Storm
TitleB=Two tracks, three cars
InfoA=Genre: racing|Developer: Gravel Pit Studios|Size: 24 MB
InfoB=Mud, gravel and snow on two stages of the full game.
CaptionA=PLAY
ActionA=demos\rally\rally.sh
CaptionB=PRINT
ActionB=print
article=data\articles\rally.rtf
imagelist=data\shots\rally.il

[Deep Dive Demo]
TitleA=Deep Dive
TitleB=Underwater exploration
InfoA=Genre: adventure|Developer: Blue Lagoon
InfoB=Explore a sunken city with a one-man submarine. The demo holds the first three dives.||Демо-версия: первые три погружения.
Icon=data\icons\diver.ico
CaptionA=PLAY
ActionA=demos\deepdive\dive.sh
CaptionB=READ.ME
ActionB=data\docs\deepdive.txt
CaptionC=BACK

[Frontier 2100]
ActionC=1
ActionA=demos\frontier\setup.sh

[Lost Temple Demo]
TitleA=Lost Temple
InfoB=A short adventure demo: find the way out of the temple before the torch burns down.

[Space Cab Demo]
TitleA=Space Cab
TitleB=Taxi driving among the stars
InfoA=Genre: arcade|Developer: Meter Running|Size: 9 MB
InfoB=Pick up aliens, mind the traffic and land softly: the tip depends on it.
CaptionA=PLAY
ActionA=demos\spacecab\cab.sh
CaptionB=INSTALL
ActionB=demos\spacecab\setup.sh

[Mech Arena Demo]
TitleA=Mech Arena
TitleB=One arena, two robots
InfoA=Genre: action
InfoB=The demo version of the robot fighting game reviewed in this issue.
Icon=data\icons\mech.ico
CaptionA=PLAY
ActionA=demos\mecharena\demo.sh
