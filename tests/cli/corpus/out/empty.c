/* Input without numbers gives status 1, empty stdout and 71 UTF-8 bytes, Cyrillic letters taking
   two each. */
status 1
stdout 0

stderr 71
Ошибка: Буфер обмена не содержит чисел

