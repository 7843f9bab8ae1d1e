/*
 * Stores each member access as a small typed entry and turns it into text only when the lines are
 * asked for. Line i belongs to entry i, so the number of finished lines also marks where
 * formatting resumes. Clear must empty both lists to keep that match.
 */
#include "emulator/RegisterCallLog.h"

#include <QString>
#include <charconv>

void RegisterCallLog::Record(Member member, Access access, const OleVariant* put) {
    if (!FEnabled)
        return;
    Entry& entry = FEntries.emplace_back();
    entry.Id = member;
    entry.Kind = access;
    // Gets and calls carry no value. A put recorded without one keeps the type Empty and prints as
    // "=Empty".
    if (!put)
        return;
    entry.Type = put->Type();
    switch (put->Type()) {
    case VarType::Bool:
        // Booleans share the integer field as 1 or 0; Type tells Format which is meant.
        entry.Int = put->ToBool() ? 1 : 0;
        break;
    case VarType::Int:
        entry.Int = put->ToInt();
        break;
    case VarType::Double:
        entry.Double = put->ToDouble();
        break;
    case VarType::String:
    case VarType::StringRef:
        entry.Text = put->StringValue();
        break;
    case VarType::Empty:
    // Only the type is noted, so the log keeps no reference to the object.
    case VarType::Dispatch:
        break;
    }
}

const std::vector<std::string>& RegisterCallLog::Lines() const {
    // With five entries and three finished lines, only entries 3 and 4 are formatted.
    for (std::size_t i = FLines.size(); i < FEntries.size(); ++i)
        FLines.push_back(Format(FEntries[i]));
    return FLines;
}

void RegisterCallLog::Clear() {
    FEntries.clear();
    FLines.clear();
}

std::string RegisterCallLog::Format(const Entry& entry) {
    std::string line(InfoOf(entry.Id).Name.begin(), InfoOf(entry.Id).Name.end());
    if (entry.Kind == Access::Get)
        return line;
    if (entry.Kind == Access::Call)
        return line + "()";
    line += '=';
    switch (entry.Type) {
    case VarType::Empty:
        return line + "Empty";
    case VarType::Bool:
        return line + (entry.Int ? "true" : "false");
    case VarType::Int:
        return line + std::to_string(entry.Int);
    case VarType::Double: {
        char buffer[32];
        // The shortest text that reads back as the same number: 0.1 prints as "0.1" and 1.0 as
        // "1", just like an integer put.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, entry.Double).ptr;
        return line.append(buffer, end);
    }
    case VarType::String:
    case VarType::StringRef:
        // The text comes out as UTF-8, and quotes inside it are not escaped.
        return line + '"' + QString::fromStdU16String(entry.Text).toStdString() + '"';
    case VarType::Dispatch:
        return line + "Dispatch";
    }
    return line;
}
