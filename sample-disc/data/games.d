[@Main]
Title=Игры номера

[Starfall Legacy]
TitleA=Starfall Legacy
TitleB=Шутер от Nebula Forge
InfoA=Жанр: аркадный шутер|Разработчик: Nebula Forge|Демо-версия: 38 Мб
InfoB=Вертикальный скроллер в лучших традициях жанра: сорок волн врагов, двенадцать видов оружия и босс размером с планету.
Icon=data\icons\starfall.ico
CaptionA=ДЕМО
ActionA=demos\starfall\sfdemo.sh
CaptionB=READ.ME
ActionB=data\docs\starfall.txt
article=data\Articles\Starfall.RTF
imagelist=data\Shots\Starfall.il

[Ледяной рубеж]
TitleA=Ледяной рубеж
TitleB=Стратегия в реальном времени
InfoA=Жанр: RTS|Разработчик: Северный Ветер|Издатель: Zarvinex Interactive|Демо-версия: 1 кампания
InfoB=Северная крепость осаждена, а подкрепление застряло во льдах. Стройте укрепления, добывайте лес и уголь и ведите отряды через замёрзшие реки.
CaptionA=ПЕЧАТЬ
ActionA=print
CaptionB=INSTALL
ActionB=demos\icefront\setup.sh
CaptionC=НАЗАД
article=data\articles\icefront.rtf
imagelist=data\shots\icefront.il

[Gravity Wells]
TitleA=Gravity Wells
TitleB=Головоломка с орбитами
InfoA=Жанр: головоломка|Разработчик: Apsis Games
InfoB=Проведите зонд между планетами, используя только их притяжение.
Icon=data\icons\gravity.ico
CaptionB=INSTALL
ActionB=demos\gravity\setup.sh
article=data\articles\gravity.txt

[Tank Brigade]
TitleA=Tank Brigade
TitleB=Танковая аркада на двоих
InfoA=Жанр: аркада|Разработчик: Ironclad Soft|Игроков: 1-2
InfoB=Классические танковые бои на одном экране: кирпичные стены, бетонные бункеры и штаб, который нужно защитить любой ценой. Сорок уровней, редактор карт и режим на двоих за одной клавиатурой.||Установка займёт 6 Мб на жёстком диске.
Icon=data\icons\tank.ico
CaptionA=INSTALL
ActionA=demos\tank\setup.sh
CaptionB=ПАТЧ 1.1
ActionB=demos\tank\patch11.sh

[Pixel Pirates]
TitleA=Pixel Pirates
InfoB=Весёлая пиратская стратегия: нанимайте команду, ищите клады на островах и берите на абордаж торговые галеоны. Каждая карта создаётся заново, так что двух одинаковых плаваний не бывает.||A cheerful pirate strategy game with random maps.
Icon=data\icons\pirates.ico
CaptionB=INSTALL
ActionB=demos\pirates\setup.sh

[Нитро Ралли]
TitleA=Нитро Ралли
TitleB=Гонки по бездорожью
InfoB=Двенадцать трасс от пустыни до тайги, шесть машин и закись азота в каждом баллоне. Поддерживаются рули и джойстики.
Icon=data\shots\nitro.jx
CaptionA=ИГРАТЬ
ActionA=demos\nitro\nitro.sh

[Hex Tactics]
TitleA=Hex Tactics
InfoA=Пошаговая тактика|на шестиугольных полях
InfoB=Старая добрая пошаговая тактика: пехота, кавалерия и артиллерия на гексагональной карте. Кампания из 18 сценариев.
Icon=DATA\ICONS\HEX.ICO
CaptionB=INSTALL
ActionB=demos\hex\setup.sh

[7 Ветров]
ActionC=0
TitleA=7 Ветров
TitleB=Морская торговая стратегия
InfoA=Жанр: экономическая стратегия|Разработчик: Бриз Софт
InfoB=Покупайте пряности в южных портах, продавайте меха на севере и не попадайтесь пиратам. Семь ветров дуют по-разному в каждом сезоне.
Icon=data\icons\compass.emf
CaptionB=INSTALL
ActionB=demos\winds\setup.sh

[1944: Бастион]
ActionC=3
TitleA=1944: Бастион
TitleB=Военная стратегия
InfoA=Жанр: варгейм|Разработчик: Штаб Геймс
InfoB=Оборона приморской крепости: минные поля, береговые батареи и десант на рассвете.
CaptionB=INSTALL
ActionB=demos\bastion\setup.sh

[Skyhaven Patch 1.2]
ActionC=1
ActionA=data\docs\skyhaven.txt

[Orbit Mechanic]
actionc=2
ActionB=demos\orbit\setup.sh

[Drakkar Online]
ActionC=0x2
ActionA=demos\drakkar\client.sh
ActionB=data\docs\drakkar.txt

[Сапёр 3D]
ActionC=2
ActionB=DEMOS\САПЁР\ЗАПУСК.SH

[Сапёр 3D: правила]
ActionC=1
ActionA=DATA\DOCS\ПРАВИЛА САПЁРА.TXT

[Mystery Mansion]
TitleA=Mystery Mansion
TitleB=Квест в старом особняке
InfoA=Жанр: квест|Разработчик: Lantern Works
InfoB=Кто-то каждую ночь переставляет портреты в галерее. Разгадайте тайну дома за семь ночей.
Icon=data\icons\mansion.ico
CaptionA=
ActionA=demos\mansion\intro.sh
CaptionB=INSTALL
ActionB=demos\mansion\setup.sh

[Квест: Тень Луны]
TitleA=Тень Луны
TitleB=Приключенческий квест
InfoA=Жанр: квест|Разработчик: Полночь
InfoB=Замок на холме, запертые ворота и луна, которая не заходит.
CaptionA=ПЕЧАТЬ
ActionA=print
article=data\articles\moon.rtf
imagelist=data\shots\moon.il

[nanoBots]
TitleA=nanoBots
TitleB=Головоломка «три в ряд»
InfoA=Жанр: головоломка|Размер: 2 Мб
InfoB=Собирайте в ряд одинаковых нанороботов, пока поле не заполнилось. Сто уровней и бесконечный режим.
Icon=data\shots\nanobots1.jpg
imageList=data\shots\nanobots.il
CaptionB=INSTALL
ActionB=demos\nanobots\setup.sh

[Rune Smith]
TitleA=Rune Smith
TitleB="Кузнец рун"
InfoA=Жанр: ролевая игра|Разработчик: Anvil & Ash
InfoB=Куйте оружие, вплетайте в клинки руны и продавайте их героям, которые уходят в подземелья. Если герой не вернётся, меч вернётся к вам.
Icon=data\icons\runesmith.ico
CaptionB=INSTALL
ActionB=demos\runesmith\setup.sh

[Подземка 2]
TitleA=Подземка 2
TitleB=Симулятор метрополитена
InfoA=Жанр: экономический симулятор|Разработчик: Тоннель
InfoB=Прокладывайте линии, стройте станции и следите, чтобы поезда ходили по расписанию.
Icon=data\icons\metro.ico
CaptionB=INSTALL
ActionB=demos\metro\setup.sh
CaptionC=ВЫХОД

[Turbo Chess 98]
TitleA=Turbo Chess 98
TitleB=Шахматы с сильным движком
InfoA=Жанр: шахматы|Рейтинг движка: 2300
InfoB=Десять уровней сложности, библиотека дебютов и разбор партий.
Icon=data\icons\chess.ico
CaptionB=INSTALL
ActionB=demos\chess\setup.sh

[Volcano Rush]
TitleA=Volcano Rush
TitleB=Платформер
InfoA=Жанр: платформер
InfoB=Бегите от лавы вверх по склону вулкана, собирая кристаллы.
CaptionB=INSTALL
ActionB=demos\volcano\setup.sh

[Zeppelin Wars]
TitleA=Zeppelin Wars
TitleB=Бои на дирижаблях
InfoA=Жанр: симулятор|Игроков: до 8 по сети
InfoB=Тяжёлые дирижабли, медленные и опасные. Сетевая игра по IPX и TCP/IP.
CaptionB=INSTALL
ActionB=demos\zeppelin\setup.sh

[xenon Drift]
TitleA=xenon Drift
TitleB=Гонки на антигравах
InfoA=Жанр: гонки
InfoB=Неоновые трассы, скорость 900 км/ч и музыка в стиле техно.
CaptionB=INSTALL
ActionB=demos\xenon\setup.sh

[Шахтёр]
TitleA=Шахтёр
TitleB=Аркада
InfoA=Жанр: аркада|Размер: 800 Кб
InfoB=Копайте вглубь, собирайте самоцветы и не забывайте про воздух.
CaptionB=INSTALL
ActionB=demos\miner\setup.sh

[Элементаль]
TitleA=Элементаль
TitleB=Ролевая игра
InfoA=Жанр: RPG|Разработчик: Четыре стихии
InfoB=Огонь, вода, земля и воздух: соберите четыре камня стихий.
CaptionB=INSTALL
ActionB=demos\elemental\setup.sh

[Ящик Пандоры]
TitleA=Ящик Пандоры
TitleB=Логическая игра
InfoA=Жанр: логика|Уровней: 60
InfoB=Откройте ящик, не выпустив наружу ни одной беды.
CaptionB=INSTALL
ActionB=demos\pandora\setup.sh
