status 0
stdout 40
1	0	0	
0	1	0	
0	0	1	
0	0	0	
0	0	0	

stderr 0

