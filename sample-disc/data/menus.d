[Menu1]
Caption=ABOUT
Action=about
Parameter=about.d
Comment=О диске: что в этом выпуске|About this disc

[Menu2]
Caption=ИГРЫ
Action=list
Parameter=games.d
Comment=Игры номера: 24 новинки, обзоры, скриншоты и патчи|Выберите игру в списке справа

[Menu3]
Caption=DEMOS
Action=list
Parameter=demos.d
Comment=Playable demo versions: try before you buy

[Menu4]
Caption=ХИТ
Action=item
Parameter=hit.d
Comment=Хит номера: «Ледяной рубеж»|Статья, скриншоты и установка

[Menu5]
Caption=WEB
Action=web
Parameter=http://www.zarvinex.example/
Comment=Наш сайт: www.zarvinex.example|Visit us on the web

[Menu7]
Caption=АВТОРЫ
Action=about
Parameter=credits.d
Comment=Кто сделал этот диск|The people behind the disc

[Main]
ActiveMenuItem=1
ExitComment=Выход из программы / Exit
