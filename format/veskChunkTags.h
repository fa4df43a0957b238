#ifndef HX_VESK_CHUNK_TAGS_H
#define HX_VESK_CHUNK_TAGS_H

//! Every chunk tag of a document, named once for the readers, the writers and the inspector.
//! A chunk is a u16 tag, a u32 payload size and the payload. Indented names are the chunks
//! found inside the one above them.
enum E_VESK_CHUNK_TAG
{
	//! The whole document; first after the header.
	EVCT_DOCUMENT = 1,
		//! A scene: its type as an i32, then the chunks of that kind of scene.
		EVCT_SCENE = 2,
			EVCT_SCENE_NAME = 26,
			EVCT_NODE_TREE = 8,
				//! A node record: header fields, then its chunks, children among them.
				EVCT_NODE = 9,
					//! The payload the node class reads and writes itself.
					EVCT_NODE_PAYLOAD = 10,
						EVCT_SOURCE_MESH_FILE_NAME = 27,
						EVCT_OWN_MESH = 14,
						//! A hotspot's caption, picture and click settings.
						EVCT_HOTSPOT_RECORD = 3,
							EVCT_HOTSPOT_SCENE = 4,
							EVCT_HOTSPOT_WEBSITE = 5,
							EVCT_HOTSPOT_SCRIPT = 6,
					//! A material; mesh buffers hold one too.
					EVCT_MATERIAL = 11,
					EVCT_BEHAVIOUR = 25,
					EVCT_METADATA = 31,
						EVCT_METADATA_ENTRY = 32,
			EVCT_SCENE_SETTINGS_RECORD = 24,
			EVCT_DEFAULT_CAMERA = 1007,
			EVCT_GRAVITY = 1008,
			EVCT_FOG = 1009,
			EVCT_WIND = 1010,
			EVCT_SHADOWS = 1011,
			EVCT_POST_EFFECTS = 1012,
			EVCT_PANORAMA_PAIR = 1002,
			EVCT_PANORAMA_TRIPLE = 1005,
			EVCT_PANORAMA_PREVIEW = 1006,
		EVCT_PUBLISHING_SETTINGS = 20,
			EVCT_PUBLISH_WINDOWS = 21,
			EVCT_PUBLISH_WEB = 22,
			EVCT_PUBLISH_MOBILE = 35,
			EVCT_PUBLISH_MAC = 36,
			EVCT_PUBLISH_LOADING = 37,
			EVCT_PUBLISH_IDENTITY = 38,
			EVCT_PUBLISH_EXTRA = 39,
		EVCT_SCRIPT = 28,
		EVCT_START_SCENE = 1004,
	//! Follows the document chunk directly.
	EVCT_EMBEDDED_FILES = 12,
		EVCT_EMBEDDED_FILE = 13,
	//! Closes the document.
	EVCT_END_MARK = 23,

	//! An owned mesh (inside EVCT_OWN_MESH, or the bytes of an embedded skinned mesh).
	EVCT_MESH_BUFFER = 15,
		EVCT_INDICES = 16,
		EVCT_VERTICES_STANDARD = 17,
		EVCT_VERTICES_2TCOORDS = 18,
		EVCT_VERTICES_TANGENTS = 19,
	EVCT_JOINT = 33,
	EVCT_ANIMATION_RANGE = 34,

	//! An action list, stored in the payloads of the behaviours and actions that own one.
	EVCT_ACTION_LIST = 29,
		EVCT_ACTION = 30
};

#endif
