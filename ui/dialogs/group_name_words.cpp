/*
 * Turns the refusal of a group name into the Russian sentence shown for it. AddRefusalText picks
 * the sentence for the outcome of an add and hands a malformed name on to NameFaultText, which
 * words the broken rule. Both return pointers to constant text that lasts as long as the program,
 * so nothing has to be freed.
 */
#include "ui/dialogs/group_name_words.h"

#include "storage/group_files.h"

// Other files can link to these constants only because the included header declares them extern
// first: a const at namespace scope is otherwise private to its file.
const char kNameTakenText[] = "Группа с таким же именем уже есть";
const char kFileNameTakenText[] = "В папке данных уже есть файл с таким именем. Выберите другое имя.";
// The limit is spelled out in the text and has to change together with the real one.
const char kGroupListFullText[] = "Групп уже 50. Чтобы добавить новую, удалите одну из них.";

const char* NameFaultText(GroupNameFault fault) {
    switch (fault) {
    case GroupNameFault::empty:
        return "Имя группы не может быть пустым.";
    case GroupNameFault::reservedCharacter:
        return "В имени группы нельзя использовать символы \\ / : * ? \" < > | и управляющие символы.";
    case GroupNameFault::onlyDots:
        return "Имя группы не может состоять из одних точек.";
    case GroupNameFault::trailingDotOrSpace:
        return "Имя группы не может оканчиваться точкой или пробелом.";
    case GroupNameFault::deviceName:
        return "Такие имена Windows оставляет за устройствами (CON, PRN, AUX, NUL, COM1, LPT1 и т. п.). "
               "Выберите другое имя.";
    case GroupNameFault::groupListFile:
        return "Так называется файл списка групп. Выберите другое имя.";
    case GroupNameFault::workFile:
        return "Так называется служебный файл программы. Выберите другое имя.";
    case GroupNameFault::saveFile:
        return "Так называются временные файлы, которые программа создаёт при сохранении. Выберите другое имя.";
    case GroupNameFault::tooLong:
        return "Имя группы слишком длинное для имени файла. Выберите имя покороче.";
    case GroupNameFault::none:
        break;
    }
    // Reached for none and for a value without a case above: the result is an empty string, not
    // null.
    return "";
}

const char* AddRefusalText(const AddOutcome& outcome) {
    switch (outcome.result) {
    case AddGroupResult::full:
        return kGroupListFullText;
    case AddGroupResult::nameTaken:
        return kNameTakenText;
    case AddGroupResult::fileNameTaken:
        return kFileNameTakenText;
    case AddGroupResult::badName:
        return NameFaultText(outcome.fault);
    case AddGroupResult::added:
        break;
    }
    return "";
}
