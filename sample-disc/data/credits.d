[about]
infoA=Над диском работали|The people behind this disc
infoB=Главный редактор: Аркадий Полозов|Составитель диска: Вера Ланская|Обзоры: Тимур Гайдаров, Ника Светлова|Программа оболочки: Глеб Рубцов|Дизайн: Мирон Шатров||Editor in chief: Arkady Polozov|Disc compiler: Vera Lanskaya|Reviews: Timur Gaidarov, Nika Svetlova|Shell program: Gleb Rubtsov|Design: Miron Shatrov||Все игры и компании на этом диске вымышлены.|All games and companies on this disc are made up.
