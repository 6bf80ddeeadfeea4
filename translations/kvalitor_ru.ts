<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Kvalitor</name>
    <message>
        <source>Kvalitor</source>
        <translation>Kvalitor</translation>
    </message>
    <message>
        <source>For Help, press F1</source>
        <translation>Для справки нажмите F1</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Text are editing.</source>
        <translation>Текст редактируется.</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Создать	Ctrl+N</translation>
    </message>
    <message>
        <source>Create a new Exam</source>
        <translation>Создать новый экзамен</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Открыть...	Ctrl+O</translation>
    </message>
    <message>
        <source>Open an existing Exam for modify</source>
        <translation>Открыть существующий экзамен для правки</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>Со&amp;хранить	Ctrl+S</translation>
    </message>
    <message>
        <source>Save the active documen of examt</source>
        <translation>Сохранить текущий экзамен</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Save the active exam with a new name</source>
        <translation>Сохранить текущий экзамен под новым именем</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Печать...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print the active document</source>
        <translation>Напечатать текущий документ</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Пред&amp;варительный просмотр</translation>
    </message>
    <message>
        <source>Display full pages</source>
        <translation>Показать страницы целиком</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Сохранить в P&amp;DF...</translation>
    </message>
    <message>
        <source>Save the score report page as a PDF file</source>
        <translation>Сохранить страницу отчёта о результатах в файл PDF</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Настройка п&amp;ринтера...</translation>
    </message>
    <message>
        <source>Change the printer and printing options</source>
        <translation>Выбрать принтер и параметры печати</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Завершить работу программы с предложением сохранить документы</translation>
    </message>
    <message>
        <source>&amp;Exam	Ctrl+E</source>
        <translation>&amp;Экзамен	Ctrl+E</translation>
    </message>
    <message>
        <source>Start Exam</source>
        <translation>Начать экзамен</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Экзамен</translation>
    </message>
    <message>
        <source>&amp;Jump	Ctrl +J</source>
        <translation>&amp;Переход	Ctrl +J</translation>
    </message>
    <message>
        <source>Jump in questions</source>
        <translation>Перейти к вопросу</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Переход</translation>
    </message>
    <message>
        <source>&amp;The End	Ctrl+Q</source>
        <translation>&amp;Завершить	Ctrl+Q</translation>
    </message>
    <message>
        <source>The End of Exam</source>
        <translation>Завершить экзамен</translation>
    </message>
    <message>
        <source>The End</source>
        <translation>Завершить</translation>
    </message>
    <message>
        <source>&amp;Mistakes	Ctrl+M</source>
        <translation>&amp;Ошибки	Ctrl+M</translation>
    </message>
    <message>
        <source>View mistakes of exam</source>
        <translation>Просмотреть ошибки экзамена</translation>
    </message>
    <message>
        <source>View mistakes</source>
        <translation>Просмотр ошибок</translation>
    </message>
    <message>
        <source>Report	Ctrl+I</source>
        <translation>Отчёт	Ctrl+I</translation>
    </message>
    <message>
        <source>View report of exam</source>
        <translation>Просмотреть отчёт об экзамене</translation>
    </message>
    <message>
        <source>&amp;Settings	Alt + F7</source>
        <translation>Пара&amp;метры экзамена	Alt + F7</translation>
    </message>
    <message>
        <source>Edits parameters the exam</source>
        <translation>Изменить параметры экзамена</translation>
    </message>
    <message>
        <source>&amp;Options	Ctrl+T</source>
        <translation>&amp;Настройки	Ctrl+T</translation>
    </message>
    <message>
        <source>Changes options</source>
        <translation>Изменить настройки программы</translation>
    </message>
    <message>
        <source>Current Style	Ctrl+F</source>
        <translation>Текущий стиль	Ctrl+F</translation>
    </message>
    <message>
        <source>You can change current style</source>
        <translation>Изменить стиль текущего экзамена</translation>
    </message>
    <message>
        <source>&amp;Registration	Ctrl+R</source>
        <translation>&amp;Регистрация	Ctrl+R</translation>
    </message>
    <message>
        <source>You should registration for change options and ...</source>
        <translation>Зарегистрируйтесь, чтобы менять настройки и ...</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Панель инструментов</translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation>Показать или скрыть панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Показать или скрыть строку состояния</translation>
    </message>
    <message>
        <source>S&amp;plit</source>
        <translation>&amp;Разделить</translation>
    </message>
    <message>
        <source>Split the active window into panes</source>
        <translation>Разделить окно на области</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Вызов справки</translation>
    </message>
    <message>
        <source>List Help topics</source>
        <translation>Показать разделы справки</translation>
    </message>
    <message>
        <source>&amp;About Kvalitor...</source>
        <translation>&amp;О программе Kvalitor...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Сведения о программе, номер версии и авторские права</translation>
    </message>
    <message>
        <source>Display help for current task or command</source>
        <translation>Показать справку по текущей задаче или команде</translation>
    </message>
    <message>
        <source>Display help for clicked on buttons, menus and windows</source>
        <translation>Показать справку по кнопке, меню или окну, на которых щёлкнули</translation>
    </message>
    <message>
        <source>Switch to the next window pane</source>
        <translation>Перейти в следующую область окна</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane</source>
        <translation>Вернуться в предыдущую область окна</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation>Копировать выделенное в буфер обмена</translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation>Вставить содержимое буфера обмена</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard</source>
        <translation>Вырезать выделенное в буфер обмена</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Отменить последнее действие</translation>
    </message>
    <message>
        <source>What&apos;s This?</source>
        <translation>Что это?</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Exam</source>
        <translation>&amp;Экзамен</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>С&amp;ервис</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Res&amp;ults</source>
        <translation>Ре&amp;зультаты</translation>
    </message>
    <message>
        <source>Shows the results of all attempts</source>
        <translation>Показать результаты всех попыток</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Отменить	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation>&amp;Повторить	Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Повторить отменённое действие</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Импорт...</translation>
    </message>
    <message>
        <source>Import questions from an Aiken, GIFT or Moodle XML file</source>
        <translation>Импортировать вопросы из файла Aiken, GIFT или Moodle XML</translation>
    </message>
    <message>
        <source>&amp;Aiken...</source>
        <translation>&amp;Aiken...</translation>
    </message>
    <message>
        <source>Export the questions as an Aiken text file</source>
        <translation>Экспортировать вопросы в текстовый файл Aiken</translation>
    </message>
    <message>
        <source>&amp;GIFT...</source>
        <translation>&amp;GIFT...</translation>
    </message>
    <message>
        <source>Export the questions as a GIFT file</source>
        <translation>Экспортировать вопросы в файл GIFT</translation>
    </message>
    <message>
        <source>&amp;Moodle XML...</source>
        <translation>&amp;Moodle XML...</translation>
    </message>
    <message>
        <source>Export the questions as a Moodle XML file</source>
        <translation>Экспортировать вопросы в файл Moodle XML</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Print Exa&amp;m Papers...</source>
        <translation>Печать &amp;бланков экзамена...</translation>
    </message>
    <message>
        <source>Print the exam on paper in variants, with answer sheets and the key</source>
        <translation>Напечатать экзамен на бумаге по вариантам, с бланками ответов и ключом</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Would you change format from version 1.0.0.4 to v. 1.0.0.5?</source>
        <translation>Перевести файл из формата версии 1.0.0.4 в формат версии 1.0.0.5?</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Не удалось открыть документ.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>Не удалось сохранить документ.</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Неизвестный формат файла.</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Файл не найден.</translation>
    </message>
    <message>
        <source>File not found. %1</source>
        <translation>Файл не найден. %1</translation>
    </message>
    <message>
        <source>File not found.%1</source>
        <translation>Файл не найден.%1</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>The exam was saved to %1 instead.</source>
        <translation>Вместо этого экзамен сохранён в %1.</translation>
    </message>
    <message>
        <source>Error at create file.</source>
        <translation>Ошибка при создании файла.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 не найден.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Нет доступа к %1.</translation>
    </message>
    <message>
        <source>Cannot remove the file %1.
%2.</source>
        <translation>Не удалось удалить файл %1.
%2.</translation>
    </message>
    <message>
        <source>Picture is too large.</source>
        <translation>Рисунок слишком велик.</translation>
    </message>
    <message>
        <source>Cannot load picture.</source>
        <translation>Не удалось загрузить рисунок.</translation>
    </message>
    <message>
        <source>Cannot save picture.</source>
        <translation>Не удалось сохранить рисунок.</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, far larger than the screen. Store it at %3 x %4 pixels?</source>
        <translation>Рисунок размером %1 x %2 точек намного больше экрана. Сохранить его в размере %3 x %4 точек?</translation>
    </message>
    <message>
        <source>Style %1 didn&apos;t find or Error open file.</source>
        <translation>Стиль %1 не найден, или его файл не открывается.</translation>
    </message>
    <message>
        <source>Options: Default style was automatic change.</source>
        <translation>Настройки: стиль по умолчанию изменён автоматически.</translation>
    </message>
    <message>
        <source>Do you save new style?</source>
        <translation>Сохранить новый стиль?</translation>
    </message>
    <message>
        <source>Exam cannot have less two questions.</source>
        <translation>В экзамене должно быть не меньше двух вопросов.</translation>
    </message>
    <message>
        <source>Error: Question %1 - Question haven&apos;t true answer!</source>
        <translation>Ошибка: вопрос %1 — у вопроса нет верного ответа!</translation>
    </message>
    <message>
        <source>Error: Question %1 - Question cannot have less two answers!</source>
        <translation>Ошибка: вопрос %1 — у вопроса должно быть не меньше двух ответов!</translation>
    </message>
    <message>
        <source>Save current exam?</source>
        <translation>Сохранить текущий экзамен?</translation>
    </message>
    <message>
        <source>Previous exam was break. Is it loading previous exam or no?</source>
        <translation>Предыдущий экзамен был прерван. Загрузить его?</translation>
    </message>
    <message>
        <source>Exam is runing, please finish it.</source>
        <translation>Идёт экзамен, сначала завершите его.</translation>
    </message>
    <message>
        <source>Exam cannot run. It has less two qustions!</source>
        <translation>Экзамен нельзя начать: в нём меньше двух вопросов!</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>You should select exam.</source>
        <translation>Выберите экзамен.</translation>
    </message>
    <message>
        <source>Cannot determine your person. Continue?</source>
        <translation>Не удалось определить экзаменуемого. Продолжить?</translation>
    </message>
    <message>
        <source>Password is incorrect!</source>
        <translation>Неверный пароль!</translation>
    </message>
    <message>
        <source>Aplication Kvalitor already is runing</source>
        <translation>Программа Kvalitor уже запущена</translation>
    </message>
    <message>
        <source>Kvalitorb lock by password!</source>
        <translation>Kvalitorb заблокирован паролем!</translation>
    </message>
    <message>
        <source>Unistall Kvalitorb is success!</source>
        <translation>Удаление Kvalitorb выполнено успешно!</translation>
    </message>
    <message>
        <source>Будет реализовано в version 2.0.0.x

Option will be in version 2.0.0.x</source>
        <translation>Будет реализовано в версии 2.0.0.x</translation>
    </message>
    <message>
        <source>Confirm password failed.</source>
        <translation>Пароль и подтверждение не совпадают.</translation>
    </message>
    <message>
        <source>Would you like to apply that style to current exam?</source>
        <translation>Применить этот стиль к текущему экзамену?</translation>
    </message>
    <message>
        <source>Directotries for: %1</source>
        <translation>Папка для: %1</translation>
    </message>
    <message>
        <source>Style is not available in this version of Kvalitor.</source>
        <translation>Стили недоступны в этой версии Kvalitor.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>Отбор</translation>
    </message>
    <message>
        <source>Mixer</source>
        <translation>Перемешивание</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Exam On</source>
        <translation>Экзамен</translation>
    </message>
    <message>
        <source>NULL</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без имени</translation>
    </message>
    <message>
        <source>Timer: %1 min.</source>
        <translation>Осталось: %1 мин.</translation>
    </message>
    <message>
        <source>Answered: %1  out of %2</source>
        <translation>Отвечено: %1  из %2</translation>
    </message>
    <message>
        <source>You have:  %1%
%2</source>
        <translation>Ваш результат:  %1%
%2</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Зачтено</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Не зачтено</translation>
    </message>
    <message>
        <source>  Question: %1</source>
        <translation>  Вопрос: %1</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Отвечен</translation>
    </message>
    <message>
        <source>Indefinite</source>
        <translation>Без ответа</translation>
    </message>
    <message>
        <source>, Remember</source>
        <translation>, Отмечен</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Один</translation>
    </message>
    <message>
        <source>More than one</source>
        <translation>Несколько</translation>
    </message>
    <message>
        <source>Some letters of the labels cannot be written in the exam&apos;s code page %1: the file holds &quot;?&quot; in their place.</source>
        <translation>Некоторые буквы подписей нельзя записать в кодировке экзамена %1: в файле вместо них стоит «?».</translation>
    </message>
    <message>
        <source>Question %1 still has no text of its own. Save anyway?</source>
        <translation>У вопроса %1 до сих пор нет своего текста. Всё равно сохранить?</translation>
    </message>
    <message>
        <source>Question %1 still has an answer with no text. Save anyway?</source>
        <translation>У вопроса %1 до сих пор есть ответ без текста. Всё равно сохранить?</translation>
    </message>
    <message>
        <source>Warning: Question %1 - the question still has no text of its own.</source>
        <translation>Предупреждение: вопрос %1 — у вопроса до сих пор нет своего текста.</translation>
    </message>
    <message>
        <source>Warning: Question %1 - the question still has an answer with no text.</source>
        <translation>Предупреждение: вопрос %1 — у вопроса до сих пор есть ответ без текста.</translation>
    </message>
    <message>
        <source>Warning: Question %1 - several answers are true, but the question takes only one.</source>
        <translation>Предупреждение: вопрос %1 — отмечено несколько верных ответов, а в вопросе можно выбрать только один.</translation>
    </message>
    <message>
        <source>Cannot write the attempt record %1.
%2.</source>
        <translation>Не удалось сохранить запись о попытке %1.
%2.</translation>
    </message>
    <message>
        <source>not JSON</source>
        <translation>не JSON</translation>
    </message>
    <message>
        <source>not an attempt record</source>
        <translation>не запись о попытке</translation>
    </message>
    <message>
        <source>written by a newer version</source>
        <translation>создан более новой версией программы</translation>
    </message>
    <message>
        <source>damaged attempt record</source>
        <translation>повреждённая запись о попытке</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>не удаётся прочитать</translation>
    </message>
    <message>
        <source>larger than 8 MiB</source>
        <translation>больше 8 МиБ</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Пропущен файл %1: %2</translation>
    </message>
    <message>
        <source>%1 questions imported, %2 skipped</source>
        <translation>Импортировано вопросов: %1, пропущено: %2</translation>
    </message>
    <message>
        <source>Line %1: a %2 question cannot be held by the exam and was skipped.</source>
        <translation>Строка %1: вопросы типа %2 в экзамене не поддерживаются; вопрос пропущен.</translation>
    </message>
    <message>
        <source>Line %1: the question has no ANSWER line and was skipped.</source>
        <translation>Строка %1: у вопроса нет строки ANSWER; вопрос пропущен.</translation>
    </message>
    <message>
        <source>Line %1: ANSWER names %2, which is not one of the options; the question was skipped.</source>
        <translation>Строка %1: в ANSWER указано %2, но такого варианта ответа нет; вопрос пропущен.</translation>
    </message>
    <message>
        <source>Line %1: the question has no answers and was skipped.</source>
        <translation>Строка %1: у вопроса нет ответов; вопрос пропущен.</translation>
    </message>
    <message>
        <source>Line %1: shuffleanswers is ignored; the exam mixes answers by its own settings.</source>
        <translation>Строка %1: shuffleanswers не учитывается; экзамен перемешивает ответы по своим настройкам.</translation>
    </message>
    <message>
        <source>Line %1: the code page %2 cannot hold &quot;%3&quot;; it was left out.</source>
        <translation>Строка %1: символ «%3» нельзя записать в кодировке %2; он опущен.</translation>
    </message>
    <message>
        <source>Line %1: the picture %2 could not be converted and was left out.</source>
        <translation>Строка %1: не удалось преобразовать рисунок %2; он опущен.</translation>
    </message>
    <message>
        <source>Line %1: the exam keeps one picture a question; the others were left out.</source>
        <translation>Строка %1: в экзамене у вопроса может быть только один рисунок; остальные опущены.</translation>
    </message>
    <message>
        <source>Line %1: the XML cannot be read: %2.</source>
        <translation>Строка %1: не удалось прочитать XML: %2.</translation>
    </message>
    <message>
        <source>Line %1: this XML is not a Moodle quiz.</source>
        <translation>Строка %1: этот XML не является тестом Moodle.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>Файл больше %1 МБ.</translation>
    </message>
    <message>
        <source>No question could be read from the file.</source>
        <translation>Из файла не удалось прочитать ни одного вопроса.</translation>
    </message>
    <message>
        <source>The format of %1 cannot be recognised; name it with --format.</source>
        <translation>Не удалось определить формат файла %1; укажите его с помощью --format.</translation>
    </message>
    <message>
        <source>Question %1: this format holds no pictures; the picture was left out.</source>
        <translation>Вопрос %1: этот формат не поддерживает рисунки; рисунок опущен.</translation>
    </message>
    <message>
        <source>Question %1: the picture could not be converted to PNG and was left out.</source>
        <translation>Вопрос %1: не удалось преобразовать рисунок в PNG; он опущен.</translation>
    </message>
    <message>
        <source>Question %1: Aiken letters end at Z; the answers after the 26th were left out.</source>
        <translation>Вопрос %1: буквы Aiken заканчиваются на Z; ответы после 26-го опущены.</translation>
    </message>
    <message>
        <source>Question %1 has several true answers; its ANSWER line lists them all.</source>
        <translation>У вопроса %1 несколько верных ответов; в его строке ANSWER перечислены все они.</translation>
    </message>
    <message>
        <source>Time is up</source>
        <translation>Время вышло</translation>
    </message>
    <message>
        <source>Remove the administrator password?
The lock then stays open: anyone can edit exams and change the options.</source>
        <translation>Удалить пароль администратора?
Тогда блокировка останется снятой: любой сможет изменять экзамены и настройки.</translation>
    </message>
    <message>
        <source>Disk error</source>
        <translation>Ошибка диска</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Разблокировано</translation>
    </message>
    <message>
        <source>We are congratulating to you, you have passed. Good luck.</source>
        <translation>Поздравляем, вы сдали экзамен. Удачи!</translation>
    </message>
    <message>
        <source>We are sorry, but you haven&apos;t passed. You should try again.</source>
        <translation>К сожалению, вы не сдали экзамен. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Line %1: the answers opened with { on line %2 are never closed; the question was skipped.</source>
        <translation>Строка %1: список ответов, открытый знаком { в строке %2, нигде не закрыт; вопрос пропущен.</translation>
    </message>
    <message>
        <source>Line %1: question %2 has no right answer; mark one before the exam is saved.</source>
        <translation>Строка %1: у вопроса %2 нет верного ответа; отметьте его перед сохранением экзамена.</translation>
    </message>
</context>
<context>
    <name>ModuleLoader</name>
    <message>
        <source>%1 was not found in %2.</source>
        <translation>%1 не найден в %2.</translation>
    </message>
    <message>
        <source>Printing is not available: Kvalitor could not load its printing module.
%1
Nothing was printed; the exam and its result are unchanged.</source>
        <translation>Печать недоступна: Kvalitor не смог загрузить свой модуль печати.
%1
Ничего не напечатано; экзамен и его результат не изменились.</translation>
    </message>
    <message>
        <source>The Results window is not available: Kvalitor could not load its module.
%1
The results folder is unchanged.</source>
        <translation>Окно результатов недоступно: Kvalitor не смог загрузить его модуль.
%1
Папка результатов не изменилась.</translation>
    </message>
</context>
<context>
    <name>PaperPrinting</name>
    <message>
        <source>Print Exam Papers</source>
        <translation>Печать бланков экзамена</translation>
    </message>
    <message>
        <source>Number of variants:</source>
        <translation>Число вариантов:</translation>
    </message>
    <message>
        <source>Save the Answer Key</source>
        <translation>Сохранить ключ ответов</translation>
    </message>
    <message>
        <source>Answer keys (*.json)</source>
        <translation>Ключи ответов (*.json)</translation>
    </message>
    <message>
        <source>Exam papers</source>
        <translation>Бланки экзамена</translation>
    </message>
    <message>
        <source>The key could not be saved: %1</source>
        <translation>Не удалось сохранить ключ: %1</translation>
    </message>
    <message>
        <source>Candidates can open the files of the exam folder %1. Save the key in another folder.</source>
        <translation>Кандидаты могут открыть файлы папки экзаменов %1. Сохраните ключ в другой папке.</translation>
    </message>
</context>
<context>
    <name>PublicPageWidget</name>
    <message>
        <source>%1 to %2</source>
        <translation>от %1 до %2</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Directory Select</source>
        <translation>Выбор папки</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>The character &quot;%1&quot; cannot be stored in this exam (code page %2).</source>
        <translation>Символ «%1» нельзя сохранить в этом экзамене (кодировка %2).</translation>
    </message>
    <message>
        <source>This character cannot be stored in this exam (code page %1).</source>
        <translation>Этот символ нельзя сохранить в этом экзамене (кодировка %1).</translation>
    </message>
    <message>
        <source>Only digits can be typed here.</source>
        <translation>Здесь можно вводить только цифры.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Examination Score Report</source>
        <translation>Отчёт о результатах экзамена</translation>
    </message>
    <message>
        <source>Candidate</source>
        <translation>Экзаменуемый</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Экзамен</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Required Score</source>
        <translation>Проходной балл</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Набрано</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Организация</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>Examiner</source>
        <translation>Экзаменатор</translation>
    </message>
    <message>
        <source>------ Page End ------</source>
        <translation>------ Конец страницы ------</translation>
    </message>
    <message>
        <source>----- Question %1 -----</source>
        <translation>----- Вопрос %1 -----</translation>
    </message>
    <message>
        <source>Question %1</source>
        <translation>Вопрос %1</translation>
    </message>
    <message>
        <source>Several answers may be true</source>
        <translation>Верных ответов может быть несколько</translation>
    </message>
    <message>
        <source>Variant %1</source>
        <translation>Вариант %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Answer sheet</source>
        <translation>Бланк ответов</translation>
    </message>
    <message>
        <source>Cross the letters of the answers you choose.</source>
        <translation>Отметьте крестиком буквы выбранных ответов.</translation>
    </message>
    <message>
        <source>Answer key</source>
        <translation>Ключ ответов</translation>
    </message>
</context>
<context>
    <name>ReportPrinting</name>
    <message>
        <source>Kvalitor score report</source>
        <translation>Отчёт о результатах Kvalitor</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The score report page was not printed.</source>
        <translation>Страница отчёта о результатах не напечатана.</translation>
    </message>
    <message>
        <source>The score report page could not be printed.</source>
        <translation>Не удалось напечатать страницу отчёта о результатах.</translation>
    </message>
    <message>
        <source>The score report page was saved to %1.</source>
        <translation>Страница отчёта о результатах сохранена в %1.</translation>
    </message>
    <message>
        <source>The score report page was sent to %1.</source>
        <translation>Страница отчёта о результатах отправлена на %1.</translation>
    </message>
    <message>
        <source>The PDF file %1 could not be written.</source>
        <translation>Не удалось записать файл PDF %1.</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>The viewer (xdg-open) could not be started. The file is:
%1</source>
        <translation>Не удалось запустить программу просмотра (xdg-open). Файл:
%1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Style</source>
        <translation>Стили</translation>
    </message>
    <message>
        <source>Temporary files</source>
        <translation>Временные файлы</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Экзамены</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
</context>
<context>
    <name>kvalitor::AboutDialog</name>
    <message>
        <source>About Kvalitor</source>
        <translation>О программе Kvalitor</translation>
    </message>
    <message>
        <source>Kvalitor Version 1.003</source>
        <translation>Kvalitor, версия 1.003</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Dravelin Kvalitor
Write multiple-choice exams and take them.</source>
        <translation>Dravelin Kvalitor
Составление экзаменов с выбором ответа и их сдача.</translation>
    </message>
</context>
<context>
    <name>kvalitor::EditTextDialog</name>
    <message>
        <source>Edit text</source>
        <translation>Правка текста</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>kvalitor::EvaluationPageWidget</name>
    <message>
        <source>Type evaluation</source>
        <translation>Способ оценивания</translation>
    </message>
    <message>
        <source>S&amp;uaccess/Failure</source>
        <translation>&amp;Зачёт/незачёт</translation>
    </message>
    <message>
        <source>&amp;Levels</source>
        <translation>&amp;Уровни</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Подпись</translation>
    </message>
    <message>
        <source>&amp;High evaluation has (%)</source>
        <translation>&amp;Высокая оценка от (%)</translation>
    </message>
    <message>
        <source>&amp;Middle evaluation has (%)</source>
        <translation>&amp;Средняя оценка от (%)</translation>
    </message>
    <message>
        <source>L&amp;ow evaluation has (%)</source>
        <translation>&amp;Низкая оценка от (%)</translation>
    </message>
    <message>
        <source>&amp;Failure has (%)</source>
        <translation>Неуд&amp;овлетворительно от (%)</translation>
    </message>
    <message>
        <source>20 to below High</source>
        <translation>от 20 и ниже высокой</translation>
    </message>
    <message>
        <source>10 to below Middle</source>
        <translation>от 10 и ниже средней</translation>
    </message>
</context>
<context>
    <name>kvalitor::FontDialog</name>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Size in pixels</source>
        <translation>Размер в пикселях</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Полужирный</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Курсив</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>П&amp;одчёркнутый</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Зачёркнутый</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Другой...</translation>
    </message>
    <message>
        <source>AaBbYyZz</source>
        <translation>АаБбЯяZz</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Шрифт:</translation>
    </message>
    <message>
        <source>&amp;Size (pixels):</source>
        <translation>&amp;Размер (в пикселях):</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Цвет:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Начертание</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Образец</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Тёмно-бордовый</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Оливковый</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Тёмно-синий</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Пурпурный</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Сине-зелёный</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Серый</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Серебристый</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Салатовый</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Фуксия</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Белый</translation>
    </message>
</context>
<context>
    <name>kvalitor::HelpWindow</name>
    <message>
        <source>Kvalitor Help</source>
        <translation>Справка Kvalitor</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Назад</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Вперёд</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Содержание</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующее</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Предыдущее</translation>
    </message>
    <message>
        <source>en</source>
        <comment>help guide language</comment>
        <extracomment>The code of the language of the program&apos;s help guide, whose pages are in the folder of that name (English, &quot;en&quot;, is the guide&apos;s own). Translate only with the code of the language the guide was translated into.</extracomment>
        <translation>ru</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Страница справки</translation>
    </message>
</context>
<context>
    <name>kvalitor::JumpDialog</name>
    <message>
        <source>Jump</source>
        <translation>Переход</translation>
    </message>
    <message>
        <source>Large Icons</source>
        <translation>Крупные значки</translation>
    </message>
    <message>
        <source>Small Icons</source>
        <translation>Мелкие значки</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Ответов</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>От&amp;мена</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
</context>
<context>
    <name>kvalitor::MainFrame</name>
    <message>
        <source>Toolbar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Экспорт</translation>
    </message>
    <message>
        <source>The administrator lock: Tools &gt; Registration (Ctrl+R) opens and closes it; every New, Open and exam closes it again while a password is set.</source>
        <translation>Блокировка администратора: Сервис &gt; Регистрация (Ctrl+R) снимает и включает её; пока задан пароль, каждое создание, открытие экзамена и каждая сдача снова включают её.</translation>
    </message>
</context>
<context>
    <name>kvalitor::NavigationPane</name>
    <message>
        <source>Remember</source>
        <translation>Отметить</translation>
    </message>
    <message>
        <source>&amp;&lt;&lt;</source>
        <translation>&amp;&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;&amp;&gt;</source>
        <translation>&gt;&amp;&gt;</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Отвечено</translation>
    </message>
    <message>
        <source>Navigation pane</source>
        <translation>Панель навигации</translation>
    </message>
    <message>
        <source>Previous question</source>
        <translation>Предыдущий вопрос</translation>
    </message>
    <message>
        <source>Next question</source>
        <translation>Следующий вопрос</translation>
    </message>
</context>
<context>
    <name>kvalitor::OptionsSheetWidget</name>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Pat&amp;h</source>
        <translation>&amp;Папки</translation>
    </message>
    <message>
        <source>St&amp;yle</source>
        <translation>&amp;Стиль</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>Па&amp;роль</translation>
    </message>
</context>
<context>
    <name>kvalitor::OwnerPageWidget</name>
    <message>
        <source>O&amp;rganization</source>
        <translation>&amp;Организация</translation>
    </message>
    <message>
        <source>&amp;Phone</source>
        <translation>&amp;Телефон</translation>
    </message>
    <message>
        <source>E-&amp;mail</source>
        <translation>Эл. &amp;почта</translation>
    </message>
    <message>
        <source>A&amp;ddress</source>
        <translation>&amp;Адрес</translation>
    </message>
    <message>
        <source>E&amp;xaminer</source>
        <translation>&amp;Экзаменатор</translation>
    </message>
    <message>
        <source>&amp;Testing Without Password</source>
        <translation>Сдача &amp;без пароля</translation>
    </message>
    <message>
        <source>Print Report After Te&amp;sting</source>
        <translation>Печатать отчёт после &amp;сдачи</translation>
    </message>
    <message>
        <source>Only &amp;Forward</source>
        <translation>Только &amp;вперёд</translation>
    </message>
</context>
<context>
    <name>kvalitor::PasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Заблокировать</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>Разблокировать</translation>
    </message>
</context>
<context>
    <name>kvalitor::PasswordPageWidget</name>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Пароль</translation>
    </message>
    <message>
        <source>&amp;Confirm</source>
        <translation>По&amp;дтверждение</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>&amp;Remove password</source>
        <translation>&amp;Удалить пароль</translation>
    </message>
    <message>
        <source>An administrator password is set. Type a new one in both boxes to change it.</source>
        <translation>Пароль администратора задан. Чтобы изменить его, введите новый в оба поля.</translation>
    </message>
    <message>
        <source>No administrator password is set.</source>
        <translation>Пароль администратора не задан.</translation>
    </message>
    <message>
        <source>The administrator password is set for the whole computer by its administrator; it cannot be changed or removed here.</source>
        <translation>Пароль администратора задан для всего компьютера его администратором; здесь его нельзя ни изменить, ни удалить.</translation>
    </message>
    <message>
        <source>Set for the whole computer: only its administrator can change it.</source>
        <translation>Задан для всего компьютера: изменить его может только администратор компьютера.</translation>
    </message>
</context>
<context>
    <name>kvalitor::PathPageWidget</name>
    <message>
        <source>&amp;Directories:</source>
        <translation>&amp;Папки:</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Папки</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Изменить</translation>
    </message>
</context>
<context>
    <name>kvalitor::PictureDialog</name>
    <message>
        <source>Picture</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <source>&amp;Picture</source>
        <translation>&amp;Рисунок</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Загрузить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Сохранить &amp;как</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставить</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>kvalitor::PropertySheet</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Применить</translation>
    </message>
</context>
<context>
    <name>kvalitor::PublicPageWidget</name>
    <message>
        <source>Exam &amp;name</source>
        <translation>&amp;Название экзамена</translation>
    </message>
    <message>
        <source>&amp;ID</source>
        <translation>&amp;Код</translation>
    </message>
    <message>
        <source>&amp;Time Out (min)</source>
        <translation>&amp;Время (мин)</translation>
    </message>
    <message>
        <source>Aut&amp;o Save (min)</source>
        <translation>Авто&amp;сохранение (мин)</translation>
    </message>
    <message>
        <source>&amp;Success has (%)</source>
        <translation>&amp;Проходной балл (%)</translation>
    </message>
    <message>
        <source>&amp;Maximum Questions</source>
        <translation>&amp;Вопросов не более</translation>
    </message>
    <message>
        <source>0 (all), or %1</source>
        <translation>0 (все) или %1</translation>
    </message>
</context>
<context>
    <name>kvalitor::QuestionPane</name>
    <message>
        <source>Message about result and ...</source>
        <translation>Сообщение о результате и ...</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>NRaport</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>Several answers may be true</source>
        <translation>Верных ответов может быть несколько</translation>
    </message>
    <message>
        <source>Question pane</source>
        <translation>Панель вопроса</translation>
    </message>
</context>
<context>
    <name>kvalitor::ReportViewer</name>
    <message>
        <source>The report %1 cannot be read.</source>
        <translation>Не удалось прочитать отчёт %1.</translation>
    </message>
    <message>
        <source>Open in text editor</source>
        <translation>Открыть в текстовом редакторе</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
</context>
<context>
    <name>kvalitor::ResultsWindow</name>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Экспорт в CSV...</translation>
    </message>
    <message>
        <source>Exam:</source>
        <translation>Экзамен:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Группа:</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Завершена</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Экзамен</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Фамилия</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Верно</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Балл</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Зачтено</translation>
    </message>
    <message>
        <source>Question / answer</source>
        <translation>Вопрос / ответ</translation>
    </message>
    <message>
        <source>Asked</source>
        <translation>Задан</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Трудность</translation>
    </message>
    <message>
        <source>Point-biserial</source>
        <translation>Точечно-бисериальный</translation>
    </message>
    <message>
        <source>Upper-lower</source>
        <translation>Индекс дискриминации</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Замечания</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Попытки</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Баллы</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <source>All exams</source>
        <translation>Все экзамены</translation>
    </message>
    <message>
        <source>All groups</source>
        <translation>Все группы</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Не удалось прочитать папку %1.</translation>
    </message>
    <message>
        <source>Attempts: %1   Mean: %2%   Standard deviation: %3   KR-20: %4</source>
        <translation>Попыток: %1   Среднее: %2%   Стандартное отклонение: %3   KR-20: %4</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Score, %</source>
        <translation>Балл, %</translation>
    </message>
    <message>
        <source>Pass mark</source>
        <translation>Проходной балл</translation>
    </message>
    <message>
        <source>nobody right</source>
        <translation>никто не ответил верно</translation>
    </message>
    <message>
        <source>everybody right</source>
        <translation>все ответили верно</translation>
    </message>
    <message>
        <source>a wrong answer beats the right one among the best</source>
        <translation>у сильнейших неверный ответ выбирают чаще верного</translation>
    </message>
    <message>
        <source>%v chose it</source>
        <translation>выбрали: %v</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт в CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>Cannot write the file %1.</source>
        <translation>Не удалось записать файл %1.</translation>
    </message>
    <message>
        <source>Score chart</source>
        <translation>Диаграмма баллов</translation>
    </message>
    <message>
        <source>The attempts shown were exported to %1</source>
        <translation>Показанные попытки экспортированы в %1</translation>
    </message>
</context>
<context>
    <name>kvalitor::SelectExamDialog</name>
    <message>
        <source>Select exam</source>
        <translation>Выбор экзамена</translation>
    </message>
    <message>
        <source>Exam ID</source>
        <translation>Код экзамена</translation>
    </message>
    <message>
        <source>Exam Name</source>
        <translation>Название экзамена</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Personal info</source>
        <translation>Сведения об экзаменуемом</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>LastName</source>
        <translation>Фамилия</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Exams</source>
        <translation>Экзамены</translation>
    </message>
</context>
<context>
    <name>kvalitor::SelectQuestionsDialog</name>
    <message>
        <source>Select Questions For...</source>
        <translation>Выбор вопросов для...</translation>
    </message>
    <message>
        <source>All Questions</source>
        <translation>Все вопросы</translation>
    </message>
    <message>
        <source>Current Question</source>
        <translation>Текущий вопрос</translation>
    </message>
    <message>
        <source>Include Answers</source>
        <translation>Включить ответы</translation>
    </message>
    <message>
        <source>Mark True Answers</source>
        <translation>Отметить верные ответы</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>kvalitor::SettingsSheet</name>
    <message>
        <source>Settings</source>
        <translation>Параметры экзамена</translation>
    </message>
    <message>
        <source>St&amp;yle</source>
        <translation>&amp;Стиль</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>Па&amp;роль</translation>
    </message>
    <message>
        <source>Pu&amp;blic</source>
        <translation>&amp;Общие</translation>
    </message>
    <message>
        <source>E&amp;valuation</source>
        <translation>О&amp;ценивание</translation>
    </message>
    <message>
        <source>Own&amp;er</source>
        <translation>&amp;Владелец</translation>
    </message>
</context>
<context>
    <name>kvalitor::StyleDialog</name>
    <message>
        <source>New style for exam.</source>
        <translation>Новый стиль экзамена.</translation>
    </message>
    <message>
        <source>Congratulate text</source>
        <translation>Текст поздравления</translation>
    </message>
    <message>
        <source>Failure text</source>
        <translation>Текст при неудаче</translation>
    </message>
    <message>
        <source>Question &gt;&gt;</source>
        <translation>Вопрос &gt;&gt;</translation>
    </message>
    <message>
        <source>Answer &gt;&gt;</source>
        <translation>Ответ &gt;&gt;</translation>
    </message>
    <message>
        <source>Mistakes &gt;&gt;</source>
        <translation>Ошибки &gt;&gt;</translation>
    </message>
    <message>
        <source>Font of the result message</source>
        <translation>Шрифт сообщения о результате</translation>
    </message>
    <message>
        <source>Question font</source>
        <translation>Шрифт вопроса</translation>
    </message>
    <message>
        <source>Answer font</source>
        <translation>Шрифт ответов</translation>
    </message>
    <message>
        <source>Mistakes font</source>
        <translation>Шрифт ошибок</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Образец</translation>
    </message>
    <message>
        <source>Left panel</source>
        <translation>Левая панель</translation>
    </message>
    <message>
        <source>Right panel</source>
        <translation>Правая панель</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Загрузить</translation>
    </message>
    <message>
        <source>Load background picture</source>
        <translation>Загрузить фоновый рисунок</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Шрифты</translation>
    </message>
    <message>
        <source>BackGround</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
</context>
<context>
    <name>kvalitor::StylePageWidget</name>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Загрузить</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>&amp;Default style</source>
        <translation>Стиль по &amp;умолчанию</translation>
    </message>
    <message>
        <source>Default style</source>
        <translation>Стиль по умолчанию</translation>
    </message>
</context>
<context>
    <name>kvalitor::UpDown</name>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
</context>
</TS>
