"""The sample disc's texts: the main menu, the about pages, the lists of games
and demos, the hit item, the articles and the documents.

Content files are lists of (section, [(key, value), ...]) for formats.ini; a
| in a value starts a new line on screen. Articles are lists of blocks for
formats.rtf_document; a pict block names a picture that sample_disc puts in.
Every game, company and person here is made up.
"""

# ---------------------------------------------------------------------------
# Content files
# ---------------------------------------------------------------------------

MENUS = [
    ("Menu1", [("Caption", "ABOUT"), ("Action", "about"), ("Parameter", "about.d"),
               ("Comment", "О диске: что в этом выпуске|About this disc")]),
    ("Menu2", [("Caption", "ИГРЫ"), ("Action", "list"), ("Parameter", "games.d"),
               ("Comment", "Игры номера: 24 новинки, обзоры, скриншоты и патчи|"
                           "Выберите игру в списке справа")]),
    ("Menu3", [("Caption", "DEMOS"), ("Action", "list"), ("Parameter", "demos.d"),
               ("Comment", "Playable demo versions: try before you buy")]),
    ("Menu4", [("Caption", "ХИТ"), ("Action", "item"), ("Parameter", "hit.d"),
               ("Comment", "Хит номера: «Ледяной рубеж»|Статья, скриншоты и установка")]),
    ("Menu5", [("Caption", "WEB"), ("Action", "web"), ("Parameter", "http://www.zarvinex.example/"),
               ("Comment", "Наш сайт: www.zarvinex.example|Visit us on the web")]),
    # Menu6 is left out on purpose: its place in the menu stays empty.
    ("Menu7", [("Caption", "АВТОРЫ"), ("Action", "about"), ("Parameter", "credits.d"),
               ("Comment", "Кто сделал этот диск|The people behind the disc")]),
    ("Main", [("ActiveMenuItem", "1"), ("ExitComment", "Выход из программы / Exit")]),
]

ABOUT = [("about", [
    ("infoA", "Zarvinex DemoCD, выпуск 11, ноябрь 1999|Игры, демо-версии, патчи и статьи"),
    ("infoB", "Добро пожаловать на диск журнала Zarvinex!||"
              "В этом номере: 24 игры в разделе ИГРЫ, шесть играбельных демо-версий, "
              "большой обзор стратегии «Ледяной рубеж» и патч для Skyhaven.||"
              "Выберите раздел в меню слева. Чтобы установить игру, откройте её страницу "
              "и нажмите INSTALL.||"
              "Welcome to the Zarvinex cover disc: pick a section on the left.||"
              "Системные требования: Pentium 133, 16 Мб ОЗУ, 4x CD-ROM."),
])]

CREDITS = [("about", [
    ("infoA", "Над диском работали|The people behind this disc"),
    ("infoB", "Главный редактор: Аркадий Полозов|"
              "Составитель диска: Вера Ланская|"
              "Обзоры: Тимур Гайдаров, Ника Светлова|"
              "Программа оболочки: Глеб Рубцов|"
              "Дизайн: Мирон Шатров||"
              "Editor in chief: Arkady Polozov|"
              "Disc compiler: Vera Lanskaya|"
              "Reviews: Timur Gaidarov, Nika Svetlova|"
              "Shell program: Gleb Rubtsov|"
              "Design: Miron Shatrov||"
              "Все игры и компании на этом диске вымышлены.|"
              "All games and companies on this disc are made up."),
])]

ICE_FRONT = [
    ("TitleA", "Ледяной рубеж"),
    ("TitleB", "Стратегия в реальном времени"),
    ("InfoA", "Жанр: RTS|Разработчик: Северный Ветер|Издатель: Zarvinex Interactive|Демо-версия: 1 кампания"),
    ("InfoB", "Северная крепость осаждена, а подкрепление застряло во льдах. "
              "Стройте укрепления, добывайте лес и уголь и ведите отряды через замёрзшие реки."),
    ("CaptionA", "ПЕЧАТЬ"),
    ("ActionA", "print"),
    ("CaptionB", "INSTALL"),
    ("ActionB", r"demos\icefront\setup.sh"),
    ("CaptionC", "НАЗАД"),
    ("article", r"data\articles\icefront.rtf"),
    ("imagelist", r"data\shots\icefront.il"),
]

HIT = [
    ("Ледяной рубеж", ICE_FRONT),
    ("Ледяной рубеж: редактор", [
        ("TitleA", "Редактор карт"),
        ("TitleB", "Бонус к «Ледяному рубежу»"),
        ("InfoA", "Редактор карт и сценариев"),
        ("InfoB", "Рисуйте свои ледяные поля и делитесь ими с друзьями."),
        ("Icon", r"data\icons\hex.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\icefront\editor.sh"),
    ]),
]

# The sections of the games list, in the order of the magazine's pages (the
# list page sorts them).
GAMES = [
    ("@Main", [("Title", "Игры номера")]),
    ("Starfall Legacy", [
        ("TitleA", "Starfall Legacy"),
        ("TitleB", "Шутер от Nebula Forge"),
        ("InfoA", "Жанр: аркадный шутер|Разработчик: Nebula Forge|Демо-версия: 38 Мб"),
        ("InfoB", "Вертикальный скроллер в лучших традициях жанра: сорок волн врагов, "
                  "двенадцать видов оружия и босс размером с планету."),
        ("Icon", r"data\icons\starfall.ico"),
        ("CaptionA", "ДЕМО"),
        ("ActionA", r"demos\starfall\sfdemo.sh"),
        ("CaptionB", "READ.ME"),
        ("ActionB", r"data\docs\starfall.txt"),
        ("article", r"data\Articles\Starfall.RTF"),
        ("imagelist", r"data\Shots\Starfall.il"),
    ]),
    ("Ледяной рубеж", ICE_FRONT),
    ("Gravity Wells", [
        ("TitleA", "Gravity Wells"),
        ("TitleB", "Головоломка с орбитами"),
        ("InfoA", "Жанр: головоломка|Разработчик: Apsis Games"),
        ("InfoB", "Проведите зонд между планетами, используя только их притяжение."),
        ("Icon", r"data\icons\gravity.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\gravity\setup.sh"),
        ("article", r"data\articles\gravity.txt"),
    ]),
    ("Tank Brigade", [
        ("TitleA", "Tank Brigade"),
        ("TitleB", "Танковая аркада на двоих"),
        ("InfoA", "Жанр: аркада|Разработчик: Ironclad Soft|Игроков: 1-2"),
        ("InfoB", "Классические танковые бои на одном экране: кирпичные стены, бетонные бункеры "
                  "и штаб, который нужно защитить любой ценой. Сорок уровней, редактор карт и "
                  "режим на двоих за одной клавиатурой.||Установка займёт 6 Мб на жёстком диске."),
        ("Icon", r"data\icons\tank.ico"),
        ("CaptionA", "INSTALL"),
        ("ActionA", r"demos\tank\setup.sh"),
        ("CaptionB", "ПАТЧ 1.1"),
        ("ActionB", r"demos\tank\patch11.sh"),
    ]),
    ("Pixel Pirates", [
        ("TitleA", "Pixel Pirates"),
        ("InfoB", "Весёлая пиратская стратегия: нанимайте команду, ищите клады на островах и берите "
                  "на абордаж торговые галеоны. Каждая карта создаётся заново, так что двух одинаковых "
                  "плаваний не бывает.||A cheerful pirate strategy game with random maps."),
        ("Icon", r"data\icons\pirates.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\pirates\setup.sh"),
    ]),
    ("Нитро Ралли", [
        ("TitleA", "Нитро Ралли"),
        ("TitleB", "Гонки по бездорожью"),
        ("InfoB", "Двенадцать трасс от пустыни до тайги, шесть машин и закись азота в каждом "
                  "баллоне. Поддерживаются рули и джойстики."),
        ("Icon", r"data\shots\nitro.jx"),
        ("CaptionA", "ИГРАТЬ"),
        ("ActionA", r"demos\nitro\nitro.sh"),
    ]),
    ("Hex Tactics", [
        ("TitleA", "Hex Tactics"),
        ("InfoA", "Пошаговая тактика|на шестиугольных полях"),
        ("InfoB", "Старая добрая пошаговая тактика: пехота, кавалерия и артиллерия на гексагональной "
                  "карте. Кампания из 18 сценариев."),
        ("Icon", r"DATA\ICONS\HEX.ICO"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\hex\setup.sh"),
    ]),
    ("7 Ветров", [
        ("ActionC", "0"),
        ("TitleA", "7 Ветров"),
        ("TitleB", "Морская торговая стратегия"),
        ("InfoA", "Жанр: экономическая стратегия|Разработчик: Бриз Софт"),
        ("InfoB", "Покупайте пряности в южных портах, продавайте меха на севере и не попадайтесь "
                  "пиратам. Семь ветров дуют по-разному в каждом сезоне."),
        ("Icon", r"data\icons\compass.emf"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\winds\setup.sh"),
    ]),
    ("1944: Бастион", [
        ("ActionC", "3"),
        ("TitleA", "1944: Бастион"),
        ("TitleB", "Военная стратегия"),
        ("InfoA", "Жанр: варгейм|Разработчик: Штаб Геймс"),
        ("InfoB", "Оборона приморской крепости: минные поля, береговые батареи и десант на рассвете."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\bastion\setup.sh"),
    ]),
    ("Skyhaven Patch 1.2", [
        ("ActionC", "1"),
        ("ActionA", r"data\docs\skyhaven.txt"),
    ]),
    ("Orbit Mechanic", [
        ("actionc", "2"),
        ("ActionB", r"demos\orbit\setup.sh"),
    ]),
    ("Drakkar Online", [
        ("ActionC", "0x2"),
        ("ActionA", r"demos\drakkar\client.sh"),
        ("ActionB", r"data\docs\drakkar.txt"),
    ]),
    # Names in Cyrillic, written here in capitals while the files on the disc
    # are stored in small letters and in UTF-8, as a Linux mount shows them.
    ("Сапёр 3D", [
        ("ActionC", "2"),
        ("ActionB", r"DEMOS\САПЁР\ЗАПУСК.SH"),
    ]),
    ("Сапёр 3D: правила", [
        ("ActionC", "1"),
        ("ActionA", r"DATA\DOCS\ПРАВИЛА САПЁРА.TXT"),
    ]),
    ("Mystery Mansion", [
        ("TitleA", "Mystery Mansion"),
        ("TitleB", "Квест в старом особняке"),
        ("InfoA", "Жанр: квест|Разработчик: Lantern Works"),
        ("InfoB", "Кто-то каждую ночь переставляет портреты в галерее. Разгадайте тайну дома "
                  "за семь ночей."),
        ("Icon", r"data\icons\mansion.ico"),
        ("CaptionA", ""),
        ("ActionA", r"demos\mansion\intro.sh"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\mansion\setup.sh"),
    ]),
    ("Квест: Тень Луны", [
        ("TitleA", "Тень Луны"),
        ("TitleB", "Приключенческий квест"),
        ("InfoA", "Жанр: квест|Разработчик: Полночь"),
        ("InfoB", "Замок на холме, запертые ворота и луна, которая не заходит."),
        ("CaptionA", "ПЕЧАТЬ"),
        ("ActionA", "print"),
        ("article", r"data\articles\moon.rtf"),
        ("imagelist", r"data\shots\moon.il"),
    ]),
    ("nanoBots", [
        ("TitleA", "nanoBots"),
        ("TitleB", "Головоломка «три в ряд»"),
        ("InfoA", "Жанр: головоломка|Размер: 2 Мб"),
        ("InfoB", "Собирайте в ряд одинаковых нанороботов, пока поле не заполнилось. "
                  "Сто уровней и бесконечный режим."),
        ("Icon", r"data\shots\nanobots1.jpg"),
        ("imageList", r"data\shots\nanobots.il"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\nanobots\setup.sh"),
    ]),
    ("Rune Smith", [
        ("TitleA", "Rune Smith"),
        ("TitleB", '"Кузнец рун"'),
        ("InfoA", "Жанр: ролевая игра|Разработчик: Anvil & Ash"),
        ("InfoB", "Куйте оружие, вплетайте в клинки руны и продавайте их героям, которые "
                  "уходят в подземелья. Если герой не вернётся, меч вернётся к вам."),
        ("Icon", r"data\icons\runesmith.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\runesmith\setup.sh"),
    ]),
    ("Подземка 2", [
        ("TitleA", "Подземка 2"),
        ("TitleB", "Симулятор метрополитена"),
        ("InfoA", "Жанр: экономический симулятор|Разработчик: Тоннель"),
        ("InfoB", "Прокладывайте линии, стройте станции и следите, чтобы поезда ходили по расписанию."),
        ("Icon", r"data\icons\metro.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\metro\setup.sh"),
        ("CaptionC", "ВЫХОД"),
    ]),
    ("Turbo Chess 98", [
        ("TitleA", "Turbo Chess 98"),
        ("TitleB", "Шахматы с сильным движком"),
        ("InfoA", "Жанр: шахматы|Рейтинг движка: 2300"),
        ("InfoB", "Десять уровней сложности, библиотека дебютов и разбор партий."),
        ("Icon", r"data\icons\chess.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\chess\setup.sh"),
    ]),
    ("Volcano Rush", [
        ("TitleA", "Volcano Rush"),
        ("TitleB", "Платформер"),
        ("InfoA", "Жанр: платформер"),
        ("InfoB", "Бегите от лавы вверх по склону вулкана, собирая кристаллы."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\volcano\setup.sh"),
    ]),
    ("Zeppelin Wars", [
        ("TitleA", "Zeppelin Wars"),
        ("TitleB", "Бои на дирижаблях"),
        ("InfoA", "Жанр: симулятор|Игроков: до 8 по сети"),
        ("InfoB", "Тяжёлые дирижабли, медленные и опасные. Сетевая игра по IPX и TCP/IP."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\zeppelin\setup.sh"),
    ]),
    ("xenon Drift", [
        ("TitleA", "xenon Drift"),
        ("TitleB", "Гонки на антигравах"),
        ("InfoA", "Жанр: гонки"),
        ("InfoB", "Неоновые трассы, скорость 900 км/ч и музыка в стиле техно."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\xenon\setup.sh"),
    ]),
    ("Шахтёр", [
        ("TitleA", "Шахтёр"),
        ("TitleB", "Аркада"),
        ("InfoA", "Жанр: аркада|Размер: 800 Кб"),
        ("InfoB", "Копайте вглубь, собирайте самоцветы и не забывайте про воздух."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\miner\setup.sh"),
    ]),
    ("Элементаль", [
        ("TitleA", "Элементаль"),
        ("TitleB", "Ролевая игра"),
        ("InfoA", "Жанр: RPG|Разработчик: Четыре стихии"),
        ("InfoB", "Огонь, вода, земля и воздух: соберите четыре камня стихий."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\elemental\setup.sh"),
    ]),
    ("Ящик Пандоры", [
        ("TitleA", "Ящик Пандоры"),
        ("TitleB", "Логическая игра"),
        ("InfoA", "Жанр: логика|Уровней: 60"),
        ("InfoB", "Откройте ящик, не выпустив наружу ни одной беды."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\pandora\setup.sh"),
    ]),
]

DEMOS = [
    ("@Main", [("Title", "Playable Demos")]),
    ("Rally Storm Demo", [
        ("TitleA", "Rally Storm"),
        ("TitleB", "Two tracks, three cars"),
        ("InfoA", "Genre: racing|Developer: Gravel Pit Studios|Size: 24 MB"),
        ("InfoB", "Mud, gravel and snow on two stages of the full game."),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\rally\rally.sh"),
        ("CaptionB", "PRINT"),
        ("ActionB", "print"),
        ("article", r"data\articles\rally.rtf"),
        ("imagelist", r"data\shots\rally.il"),
    ]),
    ("Deep Dive Demo", [
        ("TitleA", "Deep Dive"),
        ("TitleB", "Underwater exploration"),
        ("InfoA", "Genre: adventure|Developer: Blue Lagoon"),
        ("InfoB", "Explore a sunken city with a one-man submarine. The demo holds the first "
                  "three dives.||Демо-версия: первые три погружения."),
        ("Icon", r"data\icons\diver.ico"),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\deepdive\dive.sh"),
        ("CaptionB", "READ.ME"),
        ("ActionB", r"data\docs\deepdive.txt"),
        ("CaptionC", "BACK"),
    ]),
    ("Frontier 2100", [
        ("ActionC", "1"),
        ("ActionA", r"demos\frontier\setup.sh"),
    ]),
    ("Lost Temple Demo", [
        ("TitleA", "Lost Temple"),
        ("InfoB", "A short adventure demo: find the way out of the temple before the torch burns down."),
    ]),
    ("Space Cab Demo", [
        ("TitleA", "Space Cab"),
        ("TitleB", "Taxi driving among the stars"),
        ("InfoA", "Genre: arcade|Developer: Meter Running|Size: 9 MB"),
        ("InfoB", "Pick up aliens, mind the traffic and land softly: the tip depends on it."),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\spacecab\cab.sh"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\spacecab\setup.sh"),
    ]),
    ("Mech Arena Demo", [
        ("TitleA", "Mech Arena"),
        ("TitleB", "One arena, two robots"),
        ("InfoA", "Genre: action"),
        ("InfoB", "The demo version of the robot fighting game reviewed in this issue."),
        ("Icon", r"data\icons\mech.ico"),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\mecharena\demo.sh"),
    ]),
]


# ---------------------------------------------------------------------------
# Articles and documents
# ---------------------------------------------------------------------------

STARFALL_ARTICLE = [
    ("h1", "Starfall Legacy: звёзды падают снова"),
    ("q", "Обзор демо-версии. Автор: Тимур Гайдаров"),
    ("p", "Вертикальные космические шутеры давно считаются жанром для автоматов, а не для домашних "
          "компьютеров. Студия **Nebula Forge** решила доказать обратное и, кажется, ей это удалось: "
          "//Starfall Legacy// играется так, будто в системный блок кто-то тайком бросил жетон."),
    ("p", "Сюжет умещается в одну строку: флот пришельцев идёт к Земле, а на пути у него один "
          "истребитель. Но сюжет здесь и не нужен. Нужны враги, много врагов, и они есть."),
    ("h2", "Корабли"),
    ("table", [["Корабль", "Скорость", "Броня", "Оружие"],
               ["Искра", "высокая", "1", "лазер"],
               ["Молот", "низкая", "3", "ракеты"],
               ["Комета", "средняя", "2", "плазма"]]),
    ("h2", "Сорок волн"),
    ("p", "Игра разбита на пять секторов по восемь волн в каждом. Враги приходят строем, как в "
          "старых аркадах, но строй этот живой: корабли перестраиваются, прикрывают друг друга "
          "щитами и уходят из-под огня. Каждая восьмая волна заканчивается боссом."),
    ("p", "Боссы здесь настоящие. Первый из них, орбитальная станция «Кольцо», занимает весь экран "
          "и стреляет из шестнадцати орудий сразу. Последний, если верить разработчикам, размером "
          "с небольшую планету, но в демо-версию он не попал."),
    ("h2", "Враги"),
    ("p", "Бестиарий демо-версии насчитывает два десятка типов кораблей. Вот те, что встретятся "
          "уже в первом секторе:"),
    ("li", "**Осы**: мелкие и быстрые, нападают роем сверху и по бокам;"),
    ("li", "**Щитоносцы**: медленные, закрывают собой соседей, уязвимы только сзади;"),
    ("li", "**Минные заградители**: оставляют за собой поле мин, которые взрываются через три секунды;"),
    ("li", "**Близнецы**: жёлтые корабли, летающие парами (см. советы ниже);"),
    ("li", "**Разведчики**: не стреляют, но вызывают подкрепление, если их не сбить вовремя;"),
    ("li", "**Буксиры**: тащат астероиды и бросают их в игрока."),
    ("p", "Во втором секторе появляются корабли-невидимки, которых выдаёт только дрожание звёзд, "
          "а в третьем враги начинают чинить друг друга. Каждый новый тип сначала показывают "
          "в коротком ролике на движке игры, так что врасплох никто не застанет."),
    ("h2", "Оружие"),
    ("p", "Двенадцать видов оружия собираются из капсул, которые оставляют сбитые враги. "
          "Капсулы одного цвета усиливают текущее оружие, другого цвета меняют его:"),
    ("li", "**лазер** бьёт узким лучом вперёд и пробивает щиты;"),
    ("li", "**веер** стреляет пятью потоками под разными углами;"),
    ("li", "**ракеты** сами находят цель, но летят медленно;"),
    ("li", "**плазма** накапливает заряд, пока зажата кнопка огня;"),
    ("li", "**гарпун** цепляет вражеский корабль и бросает его в соседей;"),
    ("li", "**рой** выпускает маленьких дронов, которые летают вокруг истребителя."),
    ("p", "Остальные шесть видов открываются в полной версии. Оружие можно улучшать до пятого "
          "уровня, и на пятом уровне даже скромный лазер превращается в сплошную стену огня."),
    ("h2", "Управление"),
    ("p", "Играть можно с клавиатуры, мыши или джойстика. Кнопки переназначаются в меню настроек."),
    ("pre", "Arrows        move the fighter"),
    ("pre", "Ctrl          fire"),
    ("pre", "Alt           bomb"),
    ("pre", "Space         switch weapon"),
    ("pre", "P             pause"),
    ("pre", "Esc           menu"),
    ("h2", "Графика и звук"),
    ("p", "Фоны нарисованы вручную: туманности, кольца планет, обломки станций. В режиме 640 на 480 "
          "в 16-битном цвете игра выглядит превосходно и при этом не тормозит даже на Pentium 133. "
          "Есть поддержка 3D-ускорителей, но она добавляет лишь сглаживание взрывов."),
    ("p", "Музыку написал композитор **Лев Орловский**: двенадцать треков в стиле электро, по одному "
          "на каждый сектор и отдельный на каждого босса. Звуки взрывов сочные, а голос бортового "
          "компьютера (по-английски) не надоедает даже после сотой потерянной жизни."),
    ("h2", "Слово разработчику"),
    ("en", "//\"We grew up in arcades. Starfall is our love letter to the machines that ate all our "
           "coins. We wanted every wave to feel like a little puzzle that you solve with your "
           "trigger finger.\"//"),
    ("en", "Andrew Kell, lead designer, Nebula Forge"),
    ("h2", "Советы новичкам"),
    ("num", "Не собирайте все капсулы подряд: смена оружия посреди волны часто губит."),
    ("num", "Бомба делает истребитель неуязвимым на две секунды. Берегите её для боссов."),
    ("num", "Маленькие жёлтые корабли всегда летят парой. Собьёте одного, второй пойдёт на таран."),
    ("num", "У «Кольца» слабое место в центре, но открывается оно только после залпа всех орудий."),
    ("num", "Дроны «роя» ловят вражеские пули. Держите их впереди, а не сзади."),
    ("num", "Жизнь дают за каждые 50 000 очков, а не за уровни. Стреляйте по всему, что движется."),
    ("num", "В настройках можно включить автоогонь: пальцы скажут вам спасибо."),
    ("h2", "Режимы игры"),
    ("p", "Кроме обычной кампании есть режим «Выживание», где волны идут без конца, и режим "
          "«Испытание» с особыми условиями: без оружия, без бомб, с одной жизнью. Таблица рекордов "
          "хранится отдельно для каждого режима."),
    ("p", "Вдвоём за одним компьютером играть нельзя, и это, пожалуй, главный недостаток игры. "
          "Разработчики обещают добавить совместный режим в первом же патче."),
    ("h2", "Сравнение с классикой"),
    ("p", "Опытный игрок узнает в //Starfall Legacy// десятки цитат: строй врагов из старых "
          "автоматов, систему капсул из японских шутеров, огромных боссов из игр для приставок. "
          "Но цитаты не мешают: всё собрано в цельную игру со своим ритмом. Волны короткие, "
          "перерывы между ними ещё короче, и оторваться от экрана трудно."),
    ("p", "Главное отличие от классики в сложности. Здесь нет «стены пуль», которой славятся "
          "японские шутеры: снаряды крупные и хорошо видны, а истребитель выдерживает три "
          "попадания. Новичок пройдёт первый сектор с третьей-четвёртой попытки, а ветеран "
          "найдёт себе вызов в режиме «Испытание»."),
    ("h2", "О студии"),
    ("p", "**Nebula Forge** основали три выпускника политехнического института в 1996 году. "
          "До //Starfall Legacy// студия делала заказные игры для рекламных кампаний и "
          "обучающие программы по физике. Шутер она делала два года, по вечерам и выходным."),
    ("p", "Сейчас в студии девять человек. Следующий проект держится в секрете, но, по слухам, "
          "это будет гоночная игра в том же космическом мире."),
    ("h2", "Системные требования"),
    ("li", "Windows 95 или Windows 98;"),
    ("li", "процессор Pentium 133 (рекомендуется Pentium 200 MMX);"),
    ("li", "16 Мб оперативной памяти (рекомендуется 32 Мб);"),
    ("li", "видеокарта с 2 Мб памяти, DirectX 6;"),
    ("li", "звуковая карта, совместимая с DirectSound;"),
    ("li", "40 Мб на жёстком диске для демо-версии."),
    ("h2", "Установка"),
    ("p", "Нажмите кнопку **ДЕМО** справа, чтобы запустить демо-версию прямо с диска, или откройте "
          "файл README кнопкой **READ.ME**. Сохранения и таблица рекордов записываются в папку "
          "Windows, поэтому демо-версию не нужно устанавливать на жёсткий диск."),
    ("h2", "Итог"),
    ("p", "//Starfall Legacy// не изобретает жанр заново, но делает всё, что в нём положено, "
          "чисто и с любовью. Сорок волн пролетают незаметно, а после последней хочется начать "
          "сначала, чтобы пройти сектор без единой потери."),
    ("gap", ""),
    ("pre", "Graphics        9/10"),
    ("pre", "Sound           8/10"),
    ("pre", "Gameplay        9/10"),
    ("pre", "Overall         9/10"),
    ("gap", ""),
    ("q", "Полная версия выходит в декабре. Цена пока не объявлена."),
]

ICEFRONT_ARTICLE = [
    ("h1", "Ледяной рубеж"),
    ("q", "Хит номера. Автор обзора: Ника Светлова"),
    ("p", "Стратегий в реальном времени сейчас выходит больше, чем успеваешь установить. Тем "
          "приятнее, когда среди них попадается игра со своим характером. «Ледяной рубеж» студии "
          "**Северный Ветер** именно такая: холодная, медленная и очень красивая."),
    ("h2", "Зима как противник"),
    ("p", "Главный враг здесь не армия соседнего княжества, а мороз. Солдаты мёрзнут, если стоят "
          "без дела вдали от костров; реки замерзают и открывают новые дороги, а в оттепель "
          "снова становятся преградой. Смена погоды видна по небу и по цвету снега."),
    ("p", "Ресурсов три: **лес**, **уголь** и **зерно**. Уголь греет казармы, лес идёт на "
          "частоколы и мосты, зерно кормит всех. Если уголь кончится, армия начнёт таять "
          "буквально на глазах."),
    ("h2", "Кампания"),
    ("p", "Демо-версия содержит первую кампанию из шести миссий. Нужно удержать северную "
          "крепость до прихода подкрепления, которое, как водится, застряло во льдах."),
    ("num", "Сбор дров: учебная миссия."),
    ("num", "Первый обоз: проводите караван через лес."),
    ("num", "Переправа: постройте мост до оттепели."),
    ("num", "Волчья ночь: отбейте набег без потерь."),
    ("num", "Осада: продержитесь двадцать минут."),
    ("num", "Ледоход: уничтожьте вражеский лагерь на реке."),
    ("pict", "LEVEL_MAP_WMF"),
    ("q", "Карта шестой миссии из полной версии."),
    ("h2", "Интерфейс"),
    ("p", "Управление привычное: рамка выделения, правая кнопка мыши для приказа. Внизу экрана "
          "карта местности и панель построек. Удобно, что группы отрядов можно назначать на "
          "цифровые клавиши, а двойной щелчок выделяет всех бойцов одного типа."),
    ("h2", "Вердикт"),
    ("p", "//Ледяной рубеж// подойдёт тем, кто устал от бешеного темпа других стратегий. Здесь "
          "можно и нужно думать, а зима делает каждую победу заслуженной."),
    ("en", "**Ice Frontier** is the English title of the game; the international release is "
           "planned for spring."),
    ("gap", ""),
    ("q", "Кнопка ПЕЧАТЬ справа распечатает эту статью на принтере по умолчанию."),
]

RALLY_ARTICLE = [
    ("h1", "Rally Storm"),
    ("q", "Demo preview by Timur Gaidarov"),
    ("en", "Gravel Pit Studios started out making track editors for other people's racing games. "
           "**Rally Storm** is their first game of their own, and it shows that they know what a "
           "good stage looks like."),
    ("h2", "What is in the demo"),
    ("en", "Two stages of the full game: //Forest Loop//, a narrow gravel road through pine woods, "
           "and //Salt Flats//, a fast desert stage with long jumps. Three cars are available, "
           "each with its own handling."),
    ("en", "The damage model is simple but fair: hit a tree and your steering pulls to one side "
           "for the rest of the stage."),
    ("h2", "Controls"),
    ("pre", "Up / Down     throttle and brake"),
    ("pre", "Left / Right  steer"),
    ("pre", "Space         handbrake"),
    ("pre", "C             change camera"),
    ("pict", "RALLY_PNG"),
    ("h2", "The cars"),
    ("li", "**Falcon GT**: light and nervous, the fastest car on gravel;"),
    ("li", "**Brumby 4x4**: heavy and stable, forgives mistakes on the salt;"),
    ("li", "**Kestrel S**: a classic rear-wheel car for drivers who like to slide."),
    ("en", "Every car can be tuned before a stage: gear ratios, suspension height and tyres. "
           "The demo keeps the settings between runs, so you can find your own set-up."),
    ("h2", "Sound and music"),
    ("en", "The engine sounds were recorded from real rally cars, and it shows. The co-driver "
           "reads the pace notes in English; the full game will add other languages. Music "
           "plays only in the menus, which is the right choice for a game that is all about "
           "listening to your engine."),
    ("h2", "По-русски"),
    ("p", "Коротко для тех, кто не читает по-английски: две трассы, три машины, честная модель "
          "повреждений и отличный звук мотора. Руль поддерживается."),
    ("h2", "Verdict"),
    ("en", "A promising debut. The full game will have twenty stages and a championship mode."),
]

MOON_ARTICLE = [
    ("h1", "Тень Луны"),
    ("p", "Небольшой квест от студии **Полночь**: замок на холме, запертые ворота и луна, которая "
          "почему-то не заходит уже третью ночь."),
    ("p", "Головоломки логичные, предметов немного, а подсказки можно получить у ворона на "
          "воротах. Прохождение займёт вечер."),
    ("q", "Скриншот справа можно увеличить, нажав на него мышью."),
]

GRAVITY_TEXT = """\
GRAVITY WELLS
=============

Головоломка с орбитами. Обзор: Глеб Рубцов

Идея игры проста: у вас есть зонд и несколько планет. Двигатель
у зонда включается всего один раз, в самом начале. Дальше
работает только притяжение. Задача: довести зонд до станции
на другом краю системы.

Первые уровни решаются за минуту. К двадцатому приходится
чертить траектории на бумаге: планеты движутся, у некоторых
есть луны, а чёрная дыра на тридцатом уровне съедает всё,
что подлетит ближе трёх радиусов.

ЧТО ХОРОШО
  - пятьдесят уровней и редактор;
  - честная физика без поддавков;
  - запись решений и обмен ими с друзьями.

ЧТО ПЛОХО
  - графика скромная;
  - музыки всего два трека.

In English: a physics puzzle about gravity assists. Fifty
levels, a level editor and replays you can share.

Оценка: 8 из 10.
"""

STARFALL_README = """\
Starfall Legacy - demo version
==============================

Запуск: кнопка ДЕМО на странице игры или файл sfdemo.exe.

Управление
  Стрелки   движение
  Ctrl      огонь
  Alt       бомба
  Пробел    смена оружия

Nebula Forge, 1999
"""

SKYHAVEN_TEXT = """\
Skyhaven, патч 1.2
==================

Что исправлено:
  - зависание при сохранении на втором острове;
  - неверный звук дождя на картах SB Live!;
  - опечатки в русском тексте.

Установка: скопируйте файлы патча в папку игры
и запустите sky12.exe.
"""

DRAKKAR_TEXT = """\
Drakkar Online - вопросы и ответы
=================================

В: Нужен ли Интернет?
О: Да, для игры по сети нужен модем не медленнее 28 800.

В: Сколько стоит подписка?
О: Первый месяц бесплатно.

Q: Is there an English version?
A: Yes, the client asks for the language at start.
"""

DEEPDIVE_TEXT = """\
Deep Dive - demo
================

Run dive.exe from the demos\\deepdive folder.
The demo holds the first three dives.

Демо-версия: первые три погружения.
"""


MINESWEEPER_RULES = """\
Сапёр 3D - правила
==================

Поле - куб из клеток, под некоторыми спрятаны мины.
Щелчок открывает клетку, правая кнопка ставит флажок.
Число в клетке - сколько мин вокруг неё, по всем трём осям.
"""

# The disc ships no programs. Every demo and installer it names is a stand-in
# script that opens this note, so that every launch on the disc works.
DEMO_NOTE = """\
Zarvinex DemoCD: пример диска
=============================

На настоящем диске здесь запустилась бы демо-версия или программа установки.
Этот пример диска программ не содержит.

On a real disc the demo or installer would start here. This sample disc
carries no programs.
"""

DEMO_STAND_IN = """\
#!/bin/sh
exec xdg-open "data/docs/demo.txt"
"""

# This stand-in for the demo opens its rules, so
# that the list entry does something a reader can see. The shell starts it in
# the disc's root.
MINESWEEPER_STAND_IN = """\
#!/bin/sh
exec xdg-open "data/docs/правила сапёра.txt"
"""

# A desktop offers to run autorun.sh from the root of a medium it has just
# mounted, with that root as working directory. The script finds the root
# from its own path all the same, for a reader who starts it from elsewhere,
# and only with shell built-ins, since a mounted disc may meet any PATH.
AUTORUN = """\
#!/bin/sh
# Shows this disc's menu with the Zarvinex DemoCD shell.
case $0 in
  */*) root=${0%/*} ;;
  *) root=. ;;
esac
root=$(CDPATH='' cd -- "${root:-/}" && pwd -P) || exit 1
if command -v democd >/dev/null 2>&1; then
  cd "$root" && exec democd "$root"
fi
message="To show this disc's menu, install the package democd."
printf '%s\\n' "$message" >&2
if [ -n "${DISPLAY:-}" ] && command -v xmessage >/dev/null 2>&1; then
  xmessage -center "$message"
fi
exit 1
"""
