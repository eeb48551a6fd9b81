[Item]
imagelist=pics\list.d
infoA=First line|second line
ActionC=X1F
Run=setup.exe /a=1
