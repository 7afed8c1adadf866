/*
 * Compiles the rule engine for the described capacities.
 */
#include "translator/rules/engine.hpp"

namespace translator {

// The header's extern template needs this definition to link.
template class BasicEngine<described>;

}  // namespace translator
