#pragma once

#include <stdexcept>

// An error of the online update; its message is shown on the finish page.
class EUpdateError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
