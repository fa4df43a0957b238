#ifndef HX_C_VESK_META_DATA_CONTAINER_H
#define HX_C_VESK_META_DATA_CONTAINER_H

#include "format/IVeskMetaDataContainer.h"

#include <irrArray.h>

//! The metadata list of mesh, sky box and dummy transformation nodes; holds one reference
//! to each entry.
class CVeskMetaDataContainer : public IVeskMetaDataContainer
{
public:
	CVeskMetaDataContainer() {}
	~CVeskMetaDataContainer();

	irr::s32 getEntryCount() const override { return irr::s32(Entries.size()); }
	IVeskMetaDataEntry* getEntry(irr::s32 index) const override;
	void addEntry(IVeskMetaDataEntry* entry) override;
	void removeEntry(IVeskMetaDataEntry* entry) override;
	IVeskMetaDataEntry* findEntryByType(irr::s32 type) const override;
	IVeskMetaDataEntry* createEntry(irr::s32 type) const override;
	void writeMetaData(CVeskSerializer* writer) const override;
	void readMetaData(CVeskDeserializer* reader) override;
	void copyFrom(const IVeskMetaDataContainer* other) override;

private:
	// Copying would share entries without grabbing them; clones go through copyFrom.
	CVeskMetaDataContainer(const CVeskMetaDataContainer&) = delete;
	CVeskMetaDataContainer& operator=(const CVeskMetaDataContainer&) = delete;

	void removeAllEntries();

	irr::core::array<IVeskMetaDataEntry*> Entries;
};

#endif
