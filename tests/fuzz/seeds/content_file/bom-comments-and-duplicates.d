[Main]
  [ Menu1 ]  tail
;Caption=comment
Caption
  caption  =  "quoted "  
[]
[Menu1
Caption=second copy
=empty key
