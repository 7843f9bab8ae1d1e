#pragma once
// Helpers for exchange tests: files in a temporary folder, dialogs that answer from a script, and a
// progress that counts its steps.

#include "tests/support/TestFiles.h"
#include "wizard/Wizard_ExchangeDialogs.h"
#include "wizard/Wizard_ExchangeProgress.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Answers each question with the next scripted name; an empty name stands for Cancel.
class TScriptedFileDialogs final : public TExchangeFileDialogs {
public:
    explicit TScriptedFileDialogs(QString Answer = {}) : FAnswer(std::move(Answer)) {}
    QString AskExportFileName() override {
        ++ExportQuestions;
        return FAnswer;
    }
    QString AskImportFileName() override {
        ++ImportQuestions;
        return FAnswer;
    }
    int ExportQuestions = 0;
    int ImportQuestions = 0;

private:
    QString FAnswer;
};

class TCountingProgress final : public TExchangeProgress {
public:
    void Begin(int StepCount, const QString& Status) override {
        ++Begins;
        Steps = StepCount;
        this->Status = Status;
    }
    void Step() override { ++Done; }
    int Begins = 0;
    int Steps = -1;
    int Done = 0;
    QString Status;
};
