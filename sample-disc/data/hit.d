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

[Ледяной рубеж: редактор]
TitleA=Редактор карт
TitleB=Бонус к «Ледяному рубежу»
InfoA=Редактор карт и сценариев
InfoB=Рисуйте свои ледяные поля и делитесь ими с друзьями.
Icon=data\icons\hex.ico
CaptionB=INSTALL
ActionB=demos\icefront\editor.sh
