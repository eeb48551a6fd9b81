[μενώ]
ΘΝΤΞ = ' -2147483648 ' 
[main]
activemenuitem=0x7fffffff
[MAIN]ActiveMenuItem=+0010