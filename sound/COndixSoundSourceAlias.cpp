/*
 * Holds a reference on the aliased source for as long as the alias exists.
 */
#include "sound/COndixSoundSourceAlias.h"

namespace ondix
{

COndixSoundSourceAlias::COndixSoundSourceAlias(ISoundSource* target, const char* name) : Target(target), Name(name)
{
	Target->grab();
}

COndixSoundSourceAlias::~COndixSoundSourceAlias()
{
	Target->drop();
}

} // end namespace ondix
