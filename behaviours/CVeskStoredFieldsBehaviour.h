#ifndef HX_C_VESK_STORED_FIELDS_BEHAVIOUR_H
#define HX_C_VESK_STORED_FIELDS_BEHAVIOUR_H

#include "format/IVeskSerializationSupport.h"
#include "format/IVeskStoredFields.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>

namespace irr
{
namespace scene
{

//! A behaviour whose payload, properties and node references all come from its field list.
class CVeskStoredFieldsBehaviour : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimatorAdditions, public IVeskStoredFields
{
public:
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;
	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

protected:
	//! Where node names in properties are looked up; none by default.
	virtual ISceneManager* getPropertyScene() const { return 0; }
};

} // end namespace scene
} // end namespace irr

#endif
