; Main menu
[Menu1]
Caption=Demos
Action=list
Parameter=demos.d
Comment=Playable demos|of this issue

[Main]
ActiveMenuItem=$1F
ExitComment="Leave the disc"
