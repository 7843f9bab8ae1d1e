/*
 * Reads the state file and turns what is wrong with it into Russian messages that name the file
 * and, where it can be found, the line and column. The checks follow the order of loading:
 * ReadStateFile for access, CheckStateFileSyntax for JSON syntax, CleanStateFileMessage for the
 * text of a failed load, CheckStateFileModel for the model number. Places are worked out as byte
 * offsets into the raw text, and PlaceOf converts them for display.
 */
#include "host/StateFileErrors.h"

#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

namespace {

QString Corrupt(const QString& FileName, const QString& What) {
    return QStringLiteral("Файл состояния ККМ \"%1\" поврежден: %2.").arg(FileName, What);
}

struct TTextPlace {
    int Line;
    int Column;
};

// Lines end with LF, CR LF or CR alone; columns count characters, not the bytes of UTF-8.
TTextPlace PlaceOf(const QByteArray& Text, qsizetype Offset) {
    TTextPlace place{1, 1};
    // A byte-order mark is no character an editor shows.
    const qsizetype start = Text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype index = start; index < std::min(Offset, Text.size()); ++index) {
        const char byte = Text[index];
        // The CR of a CR LF pair matches neither branch, so the pair ends one line, at its LF.
        // UTF-8 continuation bytes, 10xxxxxx in binary, match neither as well.
        if (byte == '\n' || (byte == '\r' && (index + 1 >= Text.size() || Text[index + 1] != '\n'))) {
            ++place.Line;
            place.Column = 1;
        } else if (byte != '\r' && (static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++place.Column;
        }
    }
    return place;
}

QString AtPlace(TTextPlace Place) {
    return QStringLiteral("строка %1, позиция %2").arg(Place.Line).arg(Place.Column);
}

qsizetype SkipSpace(const QByteArray& Text, qsizetype Offset) {
    while (Offset < Text.size() && QByteArrayView(" \t\r\n").contains(Text[Offset]))
        ++Offset;
    return Offset;
}

// The offset of the value of a key of the outermost object, or -1.
qsizetype TopLevelValue(const QByteArray& Text, const QByteArray& Key) {
    // A light scan that relies on the text having passed the syntax check, so brackets balance and
    // strings are closed. In {"a":{"model":1},"model":102} the first "model" is met at depth 2 and
    // skipped; the second, at depth 1, is followed by a colon, and the result is 25, the offset of
    // 102. A key written with escapes is not matched.
    const QByteArray quoted = '"' + Key + '"';
    int depth = 0;
    for (qsizetype index = 0; index < Text.size(); ++index) {
        const char byte = Text[index];
        if (byte == '{' || byte == '[') {
            ++depth;
        } else if (byte == '}' || byte == ']') {
            --depth;
        } else if (byte == '"') {
            if (depth == 1 && Text.mid(index, quoted.size()) == quoted) {
                const qsizetype after = SkipSpace(Text, index + quoted.size());
                // The colon tells a key from a string value with the same text, as in
                // {"kind":"model"}.
                if (after < Text.size() && Text[after] == ':')
                    return SkipSpace(Text, after + 1);
            }
            // Skip the string, escapes included, so that brackets inside it do not count.
            for (++index; index < Text.size() && Text[index] != '"'; ++index)
                if (Text[index] == '\\')
                    ++index;
        }
    }
    return -1;
}

QString JsonKind(const QString& Name) {
    static const QHash<QString, QString> russian{
        {QStringLiteral("number"), QStringLiteral("число")},
        {QStringLiteral("string"), QStringLiteral("строка")},
        {QStringLiteral("boolean"), QStringLiteral("логическое значение")},
        {QStringLiteral("array"), QStringLiteral("массив")},
        {QStringLiteral("object"), QStringLiteral("объект")},
        {QStringLiteral("null"), QStringLiteral("пустое значение")},
    };
    // A type name missing from the table is shown unchanged.
    return russian.value(Name, Name);
}

// The JSON library's English for content of the wrong shape, said in Russian.
QString ShapeProblem(const QString& English) {
    // Both patterns are anchored at each end and depend on the library's exact wording; a message
    // worded otherwise gets the general sentence at the end.
    static const QRegularExpression missingKey(QStringLiteral("^key '([^']*)' not found$"));
    static const QRegularExpression wrongType(QStringLiteral("^type must be (\\w+), but is (\\w+)$"));
    if (const QRegularExpressionMatch match = missingKey.match(English); match.hasMatch())
        return QStringLiteral("нет поля \"%1\"").arg(match.captured(1));
    if (const QRegularExpressionMatch match = wrongType.match(English); match.hasMatch())
        return QStringLiteral("вместо значения типа \"%1\" записано значение типа \"%2\"")
            .arg(JsonKind(match.captured(1)), JsonKind(match.captured(2)));
    return QStringLiteral("содержимое не соответствует формату файла состояния");
}

} // namespace

QByteArray ReadStateFile(const QString& FileName) {
    // Only builds the exception; each caller throws it.
    const auto unreadable = [&](const QString& Why) {
        return Exception(
            QStringLiteral("Не удается прочитать файл состояния ККМ \"%1\": %2.").arg(FileName, Why));
    };
    const QFileInfo info(FileName);
    if (info.isDir())
        throw unreadable(QStringLiteral("это папка, а не файл"));
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(info.isReadable() ? QStringLiteral("файл не открывается")
                                           : QStringLiteral("нет прав на чтение"));
    const QByteArray text = file.readAll();
    // readAll has no failure result of its own and may return just part of the file, so the error
    // state is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw unreadable(QStringLiteral("ошибка чтения"));
    return text;
}

void CheckStateFileSyntax(const QString& FileName, const QByteArray& Text) {
    try {
        // Parsed only to provoke the error with its byte position; the value is dropped.
        [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(Text.begin(), Text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts the byte it stopped at from 1, one past the end when the text breaks off.
        const auto offset = static_cast<qsizetype>(error.byte > 0 ? error.byte - 1 : 0);
        // A file saved by hand in the ANSI code page is the usual cause of bytes that are no UTF-8.
        const QString what = offset >= Text.size() ? QStringLiteral("текст JSON обрывается (%1)")
                             : std::string_view(error.what()).find("UTF-8") != std::string_view::npos
                                 ? QStringLiteral("текст не в кодировке UTF-8 (%1)")
                                 : QStringLiteral("ошибка в записи JSON (%1)");
        throw Exception(Corrupt(FileName, what.arg(AtPlace(PlaceOf(Text, offset)))));
    }
}

QString CleanStateFileMessage(const QString& Message) {
    static const QRegularExpression internals(
        QStringLiteral("\\[json\\.exception\\.[a-z_]+\\.\\d+\\] ?(.*)$"));
    const QRegularExpressionMatch match = internals.match(Message);
    if (!match.hasMatch())
        return Message.endsWith(QLatin1Char('.')) ? Message : Message + QLatin1Char('.');
    // Keeps what stands before the library's tag and translates what follows: "X:
    // [json.exception.out_of_range.403] key 'model' not found" becomes "X: нет поля "model".".
    return Message.left(match.capturedStart()) + ShapeProblem(match.captured(1)) + QLatin1Char('.');
}

void CheckStateFileModel(const QString& FileName, const QByteArray& Text, int Saved, int Expected) {
    if (Saved == Expected)
        return;
    const qsizetype value = TopLevelValue(Text, "model");
    // When the scan does not find the key, the message simply leaves the place out.
    const QString place = value < 0 ? QString() : QStringLiteral(" (%1)").arg(AtPlace(PlaceOf(Text, value)));
    // One pass: a file name may hold "%2" itself.
    throw Exception(QStringLiteral("В файле состояния ККМ \"%1\" записана ККМ модели %2%3, а не модели %4.")
                        .arg(FileName, QString::number(Saved), place, QString::number(Expected)));
}
