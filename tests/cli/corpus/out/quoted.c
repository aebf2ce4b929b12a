/* Quotes return around every cell, the negative one included: 13 + 12 = 25 bytes. */
status 0
stdout 25
"1";"0";"-1"
"0";"1";"2"

stderr 0

