/*
 * Maps result codes to their texts with one switch. Success gives an empty string, so a caller can
 * use the result without testing the code first. A constant added to the header without a case
 * here still gets a text from the default branch, with the number in it: -5 becomes "Ошибка -5".
 */
#include "emulator/ResultCodes.h"

QString ResultCodes::Description(int code) {
    switch (code) {
    case Success:
        return {};
    case InvalidValue:
        return QStringLiteral("Недопустимое значение");
    case NotSupported:
        return QStringLiteral("Не поддерживается в данной версии оборудования");
    case ReportNotOpen:
        return QStringLiteral("Отчет не открыт");
    case NoMoreItems:
        return QStringLiteral("Нет больше элементов отчета");
    case PictureNotOpen:
        return QStringLiteral("Картинка не открыта");
    case PictureAlreadyOpen:
        return QStringLiteral("Картинка уже открыта");
    case ShiftOpen:
        return QStringLiteral("Смена открыта, операция невозможна");
    case WrongTable:
        return QStringLiteral("Неверный номер таблицы");
    case WrongRow:
        return QStringLiteral("Неверный номер ряда");
    case WrongField:
        return QStringLiteral("Неверный номер поля");
    case WrongFormat:
        return QStringLiteral("Неверный формат или значение");
    case ReadOnly:
        return QStringLiteral("Параметр доступен только для чтения");
    default:
        return QStringLiteral("Ошибка %1").arg(code);
    }
}
