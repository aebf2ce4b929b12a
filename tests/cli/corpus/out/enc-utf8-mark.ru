status 0
stdout 18
﻿1	0	54
0	1	-42

stderr 0

