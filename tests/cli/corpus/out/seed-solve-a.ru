status 1
stdout 0

stderr 73
Ошибка: Входной текст не содержит чисел

