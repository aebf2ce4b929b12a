/* Expected solve keeping comma-and-space separators; 17 stdout bytes include both line feeds. */
status 0
stdout 17
1, 0, -1
0, 1, 2

stderr 0

