#pragma once
// Russian messages about a register state file that cannot be used, naming the file and the place in it.

#include <QByteArray>
#include <QString>

// The file's bytes; raises Exception when it cannot be read.
QByteArray ReadStateFile(const QString& FileName);
// Raises Exception with the line and column where Text stops being JSON.
void CheckStateFileSyntax(const QString& FileName, const QByteArray& Text);
// A message of the register's own file reader with the JSON library's codes and English taken out.
QString CleanStateFileMessage(const QString& Message);
// Raises Exception when the file holds another register model than Expected, at the line of its model.
void CheckStateFileModel(const QString& FileName, const QByteArray& Text, int Saved, int Expected);
