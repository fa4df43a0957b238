/*
 * Accepts only finite values; a NaN or an infinity is logged under its description and answered
 * false.
 */
#include "sound/soundNumbers.h"

#include <irrString.h>

#include <cmath>

namespace ondix
{

bool isUsableSoundNumber(irr::f32 value, const char* what, COndixLogger* logger)
{
	if (std::isfinite(value))
		return true;
	irr::core::stringc message("Ignoring ");
	message += what;
	message += " that is not a number";
	logger->log(message.c_str());
	return false;
}

} // end namespace ondix
