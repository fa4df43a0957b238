#ifndef HX_C_MOVIE_CONTAINER_H
#define HX_C_MOVIE_CONTAINER_H

#include "movie/SMediaLibraries.h"
#include "movie/SMovieLimits.h"

#include <IReadFile.h>
#include <dimension2d.h>
#include <irrString.h>

//! A movie file opened as a container of packets: its picture stream and, when it has one,
//! its sound stream. The bytes come through the engine's read file only: the container can
//! open no other file and reach no network, whatever the movie names inside.
class CMovieContainer
{
public:
	//! Grabs file. Check isOpen; otherwise getFailure tells why.
	CMovieContainer(const SMediaLibraries& media, irr::io::IReadFile* file, const SMovieLimits& limits);
	~CMovieContainer();
	CMovieContainer(const CMovieContainer&) = delete;
	CMovieContainer& operator=(const CMovieContainer&) = delete;

	bool isOpen() const { return PictureStream >= 0; }
	const irr::core::stringc& getFailure() const { return Failure; }

	const AVStream* getPictureStream() const { return Format->streams[PictureStream]; }
	//! Null without sound.
	const AVStream* getSoundStream() const { return SoundStream >= 0 ? Format->streams[SoundStream] : 0; }
	irr::core::dimension2du getPictureSize() const;
	//! Where the movie's time begins, in microseconds.
	irr::s64 getStartTimeUs() const;

	//! The next packet; false at the end or on a read failure.
	bool readPacket(AVPacket* packet);
	//! Back to the beginning.
	bool rewind();

private:
	bool open(const SMovieLimits& limits);
	bool findStreamInfo(const SMovieLimits& limits);
	bool fail(const irr::c8* reason);

	const SMediaLibraries& Media;
	irr::io::IReadFile* File;
	AVIOContext* Input = 0;
	AVFormatContext* Format = 0;
	int PictureStream = -1;
	int SoundStream = -1;
	irr::core::stringc Failure;
};

#endif
