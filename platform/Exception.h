#pragma once
// The system's general exception: a message for the operator, typically the driver's own text.

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// A text that does not convert to the number or integer it must be.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A variant that cannot be converted to the type asked for.
class EVariantError : public Exception {
public:
    using Exception::Exception;
};
