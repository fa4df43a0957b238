/*
 * Keeps one process-wide pointer to the newest services object and counts the live ones, so the
 * pointer is cleared only when the last one is destroyed.
 */
#include "services/EdrixServices.h"

namespace
{

irr::edrix::EdrixServices* TheServices = 0;
int ServicesCount = 0;

} // end anonymous namespace

irr::edrix::EdrixServices::EdrixServices()
{
	TheServices = this;
	++ServicesCount;
}

irr::edrix::EdrixServices::~EdrixServices()
{
	if (--ServicesCount == 0)
		TheServices = 0;
}

irr::edrix::EdrixServices* getEdrixServices()
{
	return TheServices;
}
