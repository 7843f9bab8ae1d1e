#pragma once
// How export and import report their advance: the step count once it is known, then each step.

#include <QString>
#include <memory>

class TRymProgressForm;

class TExchangeProgress {
public:
    virtual ~TExchangeProgress() = default;
    virtual void Begin(int StepCount, const QString& Status) = 0;
    virtual void Step() = 0;
};

// The wizard's progress window; it closes when this object goes, also when an exception passes.
class TExchangeProgressWindow final : public TExchangeProgress {
public:
    TExchangeProgressWindow();
    ~TExchangeProgressWindow() override;
    void Begin(int StepCount, const QString& Status) override;
    void Step() override;

private:
    std::unique_ptr<TRymProgressForm> FForm;
};

// Runs without a window, as the command-line tool does.
class TNoExchangeProgress final : public TExchangeProgress {
public:
    void Begin(int, const QString&) override {}
    void Step() override {}
};
