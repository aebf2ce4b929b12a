/* The text " eq" separates cells, so "eq-1" holds the value -1. */
status 0
stdout 31
1 eq0 eq-1
0 eq1 eq2
0 eq0 eq0

stderr 0

