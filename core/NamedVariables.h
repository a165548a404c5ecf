// Named cockpit variables ("QL_..."): the host variables through which the 3-D cockpit's switches and
// levers follow the module's state and drive it back. Writers call SetNamedVariable when their state
// changes; once per frame PollNamedVariables reads the bound variables and hands each value to its
// setter, which acts only when the value differs from the state it holds.
#pragma once

#include <cstdint>
#include <span>

using NamedVariableSetter = void (*)(int32_t value);

struct NamedVariableBinding {
    char name[100];
    int32_t id; // the host's id; 0 until the first poll registers the name
    NamedVariableSetter setter;
};

inline constexpr int kNamedVariableBindingCount = 25;

// The binding table, in poll order.
std::span<NamedVariableBinding, kNamedVariableBindingCount> GetNamedVariableBindings();

// Binds the setter to the row of that name (no setter: the value is ignored); false when no row has
// the name. The owners of the variables install their setters when the module comes up.
bool SetNamedVariableSetter(const char* name, NamedVariableSetter setter);

// Reads every bound variable and calls its setter with the value truncated toward zero.
void PollNamedVariables();

// Writes the variable, registering the name first when the host does not know it yet. Returns 1
// when the host already knew the name, 0 when it was registered now.
int SetNamedVariable(const char* name, double value);

// The integer a setter receives for a variable's value: truncated toward zero, a value outside the
// 32-bit range held at its end and one that is not a number read as 0.
int32_t NamedVariableToInt(double value);

// Forgets every id, as at load.
void ResetNamedVariablesForTesting();
