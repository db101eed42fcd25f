/*
 * Stores a message in the base exception class and hands it back through what().
 */
#include "pxr/base/tf/exception.h"

PXR_NAMESPACE_OPEN_SCOPE

TfBaseException::~TfBaseException() = default;

TfBaseException::TfBaseException(std::string const& message) : _message(message) {}

const char* TfBaseException::what() const noexcept {
    return _message.c_str();
}

PXR_NAMESPACE_CLOSE_SCOPE
