#pragma once
// A value or an error text; what game code returns where a library would throw.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string text;
};

template <typename T>
class Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Error error) : m_data(std::move(error)) {}

    bool Ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<T>(m_data); }
    const T& Value() const { return std::get<T>(m_data); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    const std::string& ErrorText() const { return std::get<Error>(m_data).text; }

private:
    std::variant<T, Error> m_data;
};

}  // namespace engine
